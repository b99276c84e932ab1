#pragma once

#include "match/hud/Ingame_VibratingPanel.h"

// The rest panel.
class Ingame_Rest : public Ingame_VibratingPanel<Ingame_Rest>
{
};
