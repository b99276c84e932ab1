#pragma once

#include "match/hud/Ingame_VibratingPanel.h"

// The crafting book.
class Ingame_MakeItem : public Ingame_VibratingPanel<Ingame_MakeItem>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }
};
