#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The operating-system kind of a build, sent to the server in the session.
VH_ENUM(OsType, int32_t, NONE = 0, ANDROID = 1, IOS = 2, WINDOWS64 = 3, WINDOWS_VEXA = 4, ETC = 99)
