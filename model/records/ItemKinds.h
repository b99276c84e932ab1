#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace Varnholt::Model
{

// The health band of a character in a match.
VH_ENUM(HealthStatus, int32_t, NONE = 0, NORMAL = 1, SCRATCHED = 2, SLIGHT = 3, SERIOUS = 4, CRITICAL = 5)

// The ammunition an item row is or takes.
VH_ENUM(LoadableType, int32_t, NONE = 0, BULLET = 1, ARROW = 2)

// The sub-kind of an item row.
VH_ENUM(ItemSubType, int32_t, NONE = 0, STAMINA_FOOD_ALCHOL = 1, EVOLUTION = 2)

} // namespace Varnholt::Model
