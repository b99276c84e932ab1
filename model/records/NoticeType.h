#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace Varnholt::Model
{
// The kinds of notice; the notice path carries the name.
VH_ENUM(NoticeType, int32_t, NONE = 0, NORMAL = 1, URGENT = 2, PROMOTION = 3, GACHA = 4, VOTE = 5,
        ILVENNE_PASS = 6)
} // namespace Varnholt::Model
