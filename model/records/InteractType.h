#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace Varnholt::Model
{
// What an avatar can do on a piece of furniture of an avatar room: nothing, lie on it, sit on it.
VH_ENUM(InteractType, int32_t, NONE = 0, BED = 1, STOOL = 2)
} // namespace Varnholt::Model
