// The character detail screen's rules that need no screen: which skill each of the four buttons
// shows as its icon and which one its tooltip opens, and how a time left reads.

#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/FakeServices.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

TEST(CharacterDetailRules, ATimeLeftReadsInDaysAndHoursInHoursAndMinutesOrAsUnlimited)
{
    using namespace std::chrono;
    struct Case
    {
        system_clock::duration left;
        std::string text;
    };
    // The boot table as a run has it, then the three rows, the same in every language column.
    engine::ScopedFakeServices services;
    std::ifstream boot(std::string(VH_SOURCE_DIR) + "/assets/Text/StartGameText.txt", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(boot)),
                                     std::istreambuf_iterator<char>());
    LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>("StartGameText.txt", bytes));
    LocalizationDB::SetLanguage(SupportLanguage::Korean);
    std::string rows;
    for (const char* key : {"{0}일 {1}시간 남음", "{0}시간 {1}분 남음", "무기한"})
    {
        rows += key;
        for (int column = 0; column < 15; ++column)
            rows += std::string("\xE2\x94\x83") + key;
        rows += "\n";
    }
    LocalizationDB::Merge(rows);
    const std::vector<Case> cases = {
        {days(3) + hours(4) + minutes(30), "3일 4시간 남음"},
        {days(1), "1일 0시간 남음"},
        {hours(23) + minutes(59) + seconds(59), "23시간 59분 남음"},
        {hours(2), "2시간 0분 남음"},
        {seconds(30), "0시간 0분 남음"},
        {milliseconds(1), "0시간 0분 남음"},
        {microseconds(999), "0시간 0분 남음"},
        {system_clock::duration::zero(), "무기한"},
        {-minutes(5), "무기한"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QeUIL_CharacterDetail::RemainTimeText(c.left), c.text);
    }
    LocalizationDB::ResetForTests();
}

} // namespace
