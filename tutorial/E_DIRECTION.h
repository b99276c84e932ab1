#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The sides of a highlighted widget where the guide arrow sits, and the places of the speech box.
VH_ENUM(E_DIRECTION, int32_t, Top = 0, Center = 1, Bottom = 2, Left = 3, Right = 4, TopLeft = 5, TopRight = 6,
        BottomLeft = 7, BottomRight = 8, None = 9)
