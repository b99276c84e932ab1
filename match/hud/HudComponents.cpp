#include "match/hud/HudComponents.h"

#include "match/hud/QeUIB_Battle.h"

void RegisterHudComponents()
{
    QeUIB_Battle::Register();
}
