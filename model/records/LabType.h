#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace Varnholt::Model
{
// The kind of a lab (a room the player decorates): the lobby background's or an avatar room.
VH_ENUM(LabType, int32_t, NONE = 0, NORMAL = 1, AVATAR = 2)
} // namespace Varnholt::Model
