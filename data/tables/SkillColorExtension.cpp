/*
 * Picks display colours for skills: a colour value for the frame, or markup around a text, by a
 * plain switch without state.
 */
#include "data/tables/SkillColorExtension.h"

engine::Color SkillColorExtension::GetColor(SkillColor skillColor)
{
    switch (skillColor)
    {
    case SkillColor::GREEN:
        return GREEN_COLOR;
    case SkillColor::RED:
        return RED_COLOR;
    case SkillColor::BLUE:
        return BLUE_COLOR;
    default:
        return engine::Color::White();
    }
}

std::string SkillHolderExtionsion::GetColor(SkillHolder holder, std::string_view text)
{
    switch (holder)
    {
    case SkillHolder::CHARACTER:
    case SkillHolder::POTENTIAL:
        // The closing "[-]" ends the tint, so text appended afterwards keeps its own colour.
        return "[EE82EE]" + std::string(text) + "[-]";
    case SkillHolder::ITEM:
        return "[E0FFFF]" + std::string(text) + "[-]";
    default:
        return std::string(text);
    }
}
