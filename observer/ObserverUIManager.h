#pragma once

#include "match/hud/ConnectionPanels.h"
#include "match/hud/Ingame_Panel.h"

// The observer screen's manager. This form keeps what the connection asks of it.
class ObserverUIManager : public Ingame_Panel<ObserverUIManager>, public ConnectionPanels
{
};
