#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// Skill ids the client refers to by name (the value is the skill id of the skill table). Only the
// members used so far are declared; the rest join as the code that names them arrives.
VH_ENUM(Skill, int32_t, NONE = 0, ACTIVATE_TURRET = 2013, CALL_OF_VIROVO = 2030, BLOOD_TRANSFUSION = 2031,
        CONSECRATION = 2033, INFRARED_DETECT_TEAM = 2509, ACTIVATE_TURRET_TEAM = 2513)
