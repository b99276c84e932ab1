#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The sign-in provider of an account, sent as its number (never its name); NONE is the guest
// account. 9 is not assigned. 14 is a web payment service's sign-in and 16 a further publishing
// partner's.
VH_ENUM(AuthProvider, int32_t, NONE = 0, GOOGLE = 1, APPLE = 2, LINE = 3, FACEBOOK = 4, LINKEDIN = 5,
        EMAIL = 6, DEVICE = 7, STEAM = 8, VEXA = 10, KELVO = 11, WECHAT = 12, QQ = 13, ORVANTA = 14,
        APPLE_LOGIN = 15, QUARLETH = 16, HALVANE_IOS = 17, HALVANE_ANDROID = 18, HALVANE_STEAM = 19)
