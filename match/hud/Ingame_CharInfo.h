#pragma once

#include "match/hud/Ingame_VibratingPanel.h"

// The character panel.
class Ingame_CharInfo : public Ingame_VibratingPanel<Ingame_CharInfo>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }
};
