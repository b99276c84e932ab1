#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The match screen's UI states: the key controllers, their state machine and the key hints are
// keyed by them.
VH_ENUM(IngameState, int32_t, NONE = 0, BASIC = 1, ITEMPOPUP = 2, REMAMBER_BOX = 3, MAKE_ITEM = 4,
        ALIVE_LIST = 5, MINI_MAP = 6, STANCE = 7, REST = 8, CHARACTER = 9, BATTLE = 10, CORPSE = 11,
        NAVIGATOR = 12, CHAT = 13, CASTRING = 14, ITEM_DIC = 15, HACKING = 16, GAME_OVER = 17, RESULT = 18)
