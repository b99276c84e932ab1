#pragma once

#include "match/hud/Ingame_VibratingPanel.h"

// The corpse panel.
class Ingame_Corpse : public Ingame_VibratingPanel<Ingame_Corpse>
{
};
