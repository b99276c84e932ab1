#include "tutorial/QeTutorialManager.h"

void QeTutorialManager::Update()
{
    ++_updateCount;
    if (_readyCheck)
        _readyCheck();
}
