#pragma once

#include "core/QeAttribute.h"
#include "core/Skill.h"

#include <string>
#include <vector>

// The tag of a field-skill sub-panel class: the object template to create under the field-skill
// panel, whether the panel hides its tooltip sprite while the sub-panel is open, and the skills it
// serves.
class QeFieldSkillPanelAttribute final : public QeAttribute
{
public:
    QeFieldSkillPanelAttribute(std::string prefabs_, std::vector<Skill> skills_)
        : prefabs(std::move(prefabs_)), skills(std::move(skills_))
    {
    }
    QeFieldSkillPanelAttribute(std::string prefabs_, bool isHideTooltip_, std::vector<Skill> skills_)
        : prefabs(std::move(prefabs_)), skills(std::move(skills_)), isHideTooltip(isHideTooltip_)
    {
    }

    std::string prefabs;
    std::vector<Skill> skills;
    bool isHideTooltip = false;
};
