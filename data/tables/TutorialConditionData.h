/*
 * Carries one tutorial condition as a type with at most one parameter, a number or a text,
 * depending on the constructor used.
 */
#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>
#include <utility>

VH_ENUM(E_TUTORIAL_CONDITION_TYPE, int32_t, GameScene = 0, UIScene = 1, NewUser = 2, PlayerLevel = 3,
        PlayerGrade = 4, TrutorialCode = 5, TutorialClear = 6, AliveMainCharacter = 7, AgainTutorial = 8,
        LockOnBack = 9, None = 10)

// One condition of a tutorial step, made by the tutorial manager.
struct TutorialConditionData
{
    // None is 10, not 0. Zero is GameScene, a real condition, so the default has to be written
    // out.
    E_TUTORIAL_CONDITION_TYPE p_type = E_TUTORIAL_CONDITION_TYPE::None;
    int32_t p_intParam = 0;
    std::string p_stringParam;

    TutorialConditionData() = default;
    explicit TutorialConditionData(E_TUTORIAL_CONDITION_TYPE type) : p_type(type) {}
    TutorialConditionData(E_TUTORIAL_CONDITION_TYPE type, std::string stringParam)
        : p_type(type), p_stringParam(std::move(stringParam))
    {
    }
    TutorialConditionData(E_TUTORIAL_CONDITION_TYPE type, int32_t intParam)
        : p_type(type), p_intParam(intParam)
    {
    }
};
