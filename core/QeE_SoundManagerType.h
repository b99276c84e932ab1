#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The kinds of sound channel of the sound manager.
VH_ENUM(QeE_SoundManagerType, int32_t, NONE = 0, ETC = 1, BGM = 2, VOICE = 3)
