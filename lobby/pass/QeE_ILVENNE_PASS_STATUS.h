#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The status of a pass episode, and why the pass detail screen is shown: 0 to 202 are what an
// episode is, 300 to 306 announce what the player just bought (they only travel through the pass
// manager's refresh event and the detail screen's arguments), NONE is no particular reason.
VH_ENUM(QeE_ILVENNE_PASS_STATUS, int32_t, DISABLE = 0, ACTIVE = 1, FIRST = 200, EXPIRED = 201, CLEAR = 202,
        CLEAR_PAID_STEP_LABEL = 300, DISABLE_PAID_STEP_LEVEL = 301, PAID_STEP_LEVEL = 302,
        DISABLE_PAID_EPISODE = 303, PAID_EPISODE = 304, DISABLE_PREMIUM_PAID_EPISODE = 305,
        PREMIUM_PAID_EPISODE = 306, NONE = 99999)
