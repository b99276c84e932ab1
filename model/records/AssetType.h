#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace Varnholt::Model
{

// The currencies. The member names also name the currency reply headers ("X-Vh-GEM").
VH_ENUM(AssetType, int32_t, NONE = 0, GOLD = 1, GEM = 2, GORRINPOINT = 3, CREDIT = 5, MILEAGE = 6,
        EXPERIMENT_MEMORY = 7, TOURNAMENT_POINT = 8, TOURNAMENT_TICKET = 9)

} // namespace Varnholt::Model
