#include "match/Ingame.h"

std::shared_ptr<Ingame> Ingame::inst;

void Ingame::InitScenario()
{
    auto root = std::make_shared<Ingame>();
    root->_isScenario = true;
    inst = std::move(root);
}
