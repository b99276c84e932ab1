#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace Varnholt::Model
{
// What happened to the player, as the character's monologue comments on it.
VH_ENUM(UserEventType, int32_t, Search_Trap = 2, Search_Exp = 3, Search_Nothing = 4, Char_Equip = 5,
        Char_LevelUp = 10, MakeItem = 18, Item_Silencer = 20, Item_BlackIron_Ok = 21,
        Item_BlackIron_Blunt = 22, Item_BlackIron_Fail = 23, Item_Reload = 28, Fight_Wound = 91,
        Fight_Blunt = 92, Fight_Broken = 93, HackingMap_Ok = 101, HackingMap_Fail = 102,
        HackingMap_Nothing = 103)
} // namespace Varnholt::Model
