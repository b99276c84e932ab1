#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>
#include <vector>

// A fixed draw reward of the old and the new draw screens (no screen shows them now).
struct RouletteRewardData
{
    VH_NESTED_ENUM(Kind, int32_t, Gem = 0, Gold = 1, SupplyBox = 2, Character = 3)

    Kind kind = Kind::Gem;
    int32_t amount = 0;

    // The looked-up title formatted with the amount ("?" for a kind outside the enumeration).
    std::string title() const;
    std::string spriteName() const;

    static const std::vector<RouletteRewardData>& OldList();
    static const std::vector<RouletteRewardData>& NewList();
};
