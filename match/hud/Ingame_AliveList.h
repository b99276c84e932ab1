#pragma once

#include "match/hud/Ingame_Panel.h"

// The list of the players the match knows, opened from the HUD's survivors button. This form only
// opens and closes; its rows, sorting and reconnaissance come with the list itself.
class Ingame_AliveList : public Ingame_Panel<Ingame_AliveList>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }
};
