/*
 * Checks the lookups that build a text key from a code, an enum member or a name and answer with
 * the row found under it. Each test first sets up fake services and a small set of rows, which
 * stay in force for its scope, and then calls the static lookups. What a missing row gives differs
 * by lookup: an empty string, a list or the key itself.
 */
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "model/records/League.h"

#include <gtest/gtest.h>

namespace
{

// The record types of the character story popup.
VH_ENUM(RecordType, int32_t, PROFILE = 0, PATTERN = 1)

TEST(TypedLookups, KeysOfCodesAndMembers)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"Concept/Skin_Name/01234", "Skin"}, {"Character/Title/007", "Title {{7}}"},
                          {"Lobby_LUI/League/FOX", "Fox "}, {"Character/Guide_Play/012", "a_b__c"},
                          {"Lobby_LUI/Common/x", "common"}, {"character_record/005/profile", "profile"},
                          {"actionlog/skill_passive/k", "{0}(이)가 발동"}, {"dead_reason/gameover/burnout", "burnt"}});
    // Codes are padded with zeros to the width of their key: 1234 becomes 01234 for a skin, and 7
    // becomes 007 for a title.
    EXPECT_EQ(LocalizationDB::CharacterSkinName(1234), "Skin");
    EXPECT_EQ(LocalizationDB::CharacterTitle(7), "Title {7}") << "formatted with an empty argument list";
    // The row is keyed by the league without its digit; the 3 is appended to "Fox ".
    EXPECT_EQ(LocalizationDB::LeagueName(Varnholt::Model::League::FOX3), "Fox 3");
    // The text is cut at each underscore, so two in a row leave an empty part between them.
    EXPECT_EQ(LocalizationDB::CharacterLongText("Guide_Play", 12), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(LocalizationDB::CharacterLongText("Guide_Play", 13), (std::vector<std::string>{""}));
    EXPECT_EQ(LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Common, "x"), "common");
    EXPECT_EQ(LocalizationDB::GetCharacterContent(5, RecordType::PROFILE), "profile");
    EXPECT_EQ(LocalizationDB::GetCharacterContent(0, RecordType::PROFILE), "");
    EXPECT_EQ(LocalizationDB::DeadReason("gameover", "burnout"), "burnt");
    const engine::FormatArg name("사과");
    // The particle follows the argument: 사과 ends in a vowel, so "(이)가" becomes 가.
    EXPECT_EQ(LocalizationDB::BattleActionLogger(4, "k", {&name, 1}), "사과가 발동");
    EXPECT_EQ(LocalizationDB::BattleActionLogger(3, "k", {&name, 1}), "");
    EXPECT_EQ(LocalizationDB::GetNumberComma(1234567), "1,234,567");
    // The closing marker is looked for after the opening one, so the colon before "//" is passed
    // over. The result keeps the closing marker.
    EXPECT_EQ(LocalizationDB::ParsingString("https://host.example:443/api", "//", ":"), "host.example:");
    EXPECT_EQ(LocalizationDB::ParsingString("no marker", "//", ":"), "");
}

TEST(TypedLookups, ItemCodeZeroAsksNothing)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({});
    engine::ScopedLogCapture logs;
    EXPECT_EQ(LocalizationDB::ItemName(0), "");
    EXPECT_EQ(LocalizationDB::ItemDesc(0), "");
    EXPECT_EQ(logs->Count(), 0u);
    EXPECT_EQ(LocalizationDB::ItemName(5), "Item/Name/5") << "a missing key answers itself";
}

TEST(TypedLookups, NumberedListsStopAtTheFirstGap)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"scenario_faq/select_2/set_0_title", "t0"}, {"scenario_faq/select_2/set_1_title", "t1"},
                          {"scenario_faq/select_2/set_2_title", "t2"}, {"scenario_faq/select_2/set_0_page", "p0"},
                          {"scenario_faq/select_2/set_1_image", "i1"}, {"scenario_faq/select_2/set_4_title", "t4"},
                          {"lobby_scenario/menu/select_0", "s0"}});
    // Titles 0, 1 and 2 exist and 3 does not, so the row for 4 is never reached.
    EXPECT_EQ(LocalizationDB::GetRuleBookTitles(2), (std::vector<std::string>{"t0", "t1", "t2"}));
    // Images come out as long as the titles, with an empty string where a set has none, so both
    // lists share their index. Pages end at their own first gap.
    EXPECT_EQ(LocalizationDB::GetRuleBookImages(2), (std::vector<std::string>{"", "i1", ""}));
    EXPECT_EQ(LocalizationDB::GetRuleBookPages(2), (std::vector<std::string>{"p0"}));
    EXPECT_EQ(LocalizationDB::GetScenerioSelect("menu"), (std::vector<std::string>{"s0"}));
    EXPECT_TRUE(LocalizationDB::GetScenerioSelect("").empty());
}

} // namespace
