#pragma once

#include "data/tables/SkillEnums.h"
#include "engine/ui/Color.h"

#include <string>
#include <string_view>

// The colour of a skill frame.
class SkillColorExtension
{
public:
    static constexpr engine::Color RED_COLOR{0.99f, 0.28f, 0.25f, 1.0f};
    static constexpr engine::Color BLUE_COLOR{0.34f, 0.96f, 0.87f, 1.0f};
    static constexpr engine::Color GREEN_COLOR = engine::Color::FromRgba32({161, 255, 100, 255});

    // GREEN, RED and BLUE have their colours; every other value is white.
    static engine::Color GetColor(SkillColor skillColor);
};

// A skill text tinted by what holds the skill.
class SkillHolderExtionsion
{
public:
    // Character and potential skills in violet, item skills in light cyan (label markup); any
    // other holder leaves the text plain.
    static std::string GetColor(SkillHolder holder, std::string_view text);
    // Character and potential skills.
    static bool IsUnique(SkillHolder holder)
    {
        return holder == SkillHolder::CHARACTER || holder == SkillHolder::POTENTIAL;
    }
};
