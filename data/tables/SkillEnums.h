#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The enumerations of skill rows; numbers as the skill table carries them.
VH_ENUM(SkillType, int32_t, NONE = 0, PASSIVE = 1, FIELD = 2, COMBAT = 3, EFFECT = 4)
VH_ENUM(SkillHolder, int32_t, NONE = 0, CHARACTER = 1, ITEM = 2, POTENTIAL = 3)
VH_ENUM(StackType, int32_t, NONE = 0, STACK = 1, DUPLICATION = 2, USE = 3, BURST = 4, CHARGE = 5)
VH_ENUM(DurationType, int32_t, NONE = 0, AUTO = 1, TRIGGER = 2, INFINITE = 3, ACTIVE_END = 4)
// The button a skill belongs to.
VH_ENUM(SkillActivateType, int32_t, None = 0, Passive = 1, Field = 2, Combat = 3, Potential = 4)
VH_ENUM(SkillLogNotiType, int32_t, None = 0, Cast = 1, Cast_Effect = 2, BloodSucking = 3, Defence = 4,
        DefenceOnlyMe = 5, Both = 6, StackAndDuration = 7, StackAndCooltime = 8, UseItem = 9, Standalone_Effect = 10)
VH_ENUM(SkillActiveNotiType, int32_t, None = 0, Activated = 1, DeActivated = 2, Activated_UseUI = 3)
VH_ENUM(SkillActiveTarget, int32_t, NONE = 0, CHARACTER = 1, MONSTER = 2, ALL = 3)
VH_ENUM(SkillColor, int32_t, NONE = 0, WHITE = 1, GREEN = 2, RED = 3, BLUE = 4)
