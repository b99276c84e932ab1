// The character detail screen's rules that need no screen: which skill each of the four buttons
// shows as its icon and which one its tooltip opens.

#include "lobby/characters/QeUIL_CharacterDetail.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

struct SkillCase
{
    const char* name;
    std::vector<int> activateTypes;
    int icons[4];
    int tooltips[4];
};

TEST(CharacterDetailRules, SkillButtonsShowTheirIconsAndTooltipsByTheTwoRules)
{
    // Activate types: 1 a classic skill's, 2 a team skill's.
    const std::vector<SkillCase> cases = {
        {"four skills", {1, 1, 1, 2}, {0, 1, 2, 1}, {0, 1, 2, 3}},
        {"four of one type", {1, 1, 1, 1}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        // The third skill is the team form of the second: button 3 shows the second skill's icon
        // and the third skill's tooltip.
        {"three, the third of the second's type", {1, 2, 2}, {0, 1, 0, 1}, {0, 1, 0, 2}},
        {"three, the third of the first's type", {1, 2, 1}, {0, 1, 2, 1}, {0, 1, 2, 1}},
        {"two skills", {1, 2}, {0, 1, 0, 1}, {0, 1, 0, 1}},
        {"one skill", {1}, {0, -1, 0, -1}, {0, -1, 0, -1}},
        {"none", {}, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
    };
    for (const SkillCase& skills : cases)
    {
        SCOPED_TRACE(skills.name);
        for (int button = 0; button < 4; ++button)
        {
            EXPECT_EQ(QeUIL_CharacterDetail::IconSkillIndex(button, skills.activateTypes),
                      skills.icons[button])
                << "icon of button " << button;
            EXPECT_EQ(QeUIL_CharacterDetail::TooltipSkillIndex(button, skills.activateTypes),
                      skills.tooltips[button])
                << "tooltip of button " << button;
        }
    }
}

} // namespace
