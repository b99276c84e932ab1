#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// How a popup's confirm button looks: the plain pair, or a buy button in the colours of the
// currency it spends.
VH_ENUM(PopupButtonStyle, int32_t, POSITIVE_SMALL = 0, NEGATIVE_SMALL = 1, BUY_GEM_BUTTON = 2,
        BUY_GOLD_BUTTON = 3)
