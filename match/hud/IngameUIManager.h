#pragma once

#include "match/hud/ConnectionPanels.h"
#include "match/hud/Ingame_Panel.h"

// The match screen's manager. This form keeps what the connection asks of it.
class IngameUIManager : public Ingame_Panel<IngameUIManager>, public ConnectionPanels
{
};
