#pragma once

#include "match/hud/Ingame_VibratingPanel.h"

// The item popup.
class Ingame_ItemPopup : public Ingame_VibratingPanel<Ingame_ItemPopup>
{
};
