#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The publishing platform (edition) of a build, sent to the server in the session and with the
// notice request.
VH_ENUM(BuildPlatform, int32_t, PELLOMAR = 0, KELVO = 1, HALVANE = 2)
