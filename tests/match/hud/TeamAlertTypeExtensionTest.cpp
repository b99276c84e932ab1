/*
 * Checks the text GetDesc composes for an alert from its kind and two options. SetUp fills the
 * localization and item tables with two item names, one ending in a consonant and one in a vowel,
 * because the Korean object particle after a name depends on that. Both tables are shared static
 * state, so TearDown empties them again.
 */
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "match/hud/TeamAlertTypeExtension.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Varnholt::Model::TeamAlertType;

class TeamAlertTypeExtensionTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The items' names: one ends in a final consonant, the other does not.
        LocalizationDB::ResetForTests();
        std::string table;
        for (const auto& [key, text] : {std::pair{"Item/Name/601", "덫"}, std::pair{"Item/Name/602", "도끼"}})
        {
            table += key;
            // The same text goes into all 15 columns, so the name found does not depend on which
            // column is read.
            for (int column = 0; column < 15; ++column)
                table += "\xE2\x94\x83" + std::string(text);
            table += "\n";
        }
        LocalizationDB::StartTextLoad(
            std::make_shared<engine::TextAsset>("StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
        ItemDB::Model items;
        for (const auto& [code, name] : {std::pair{601, "덫"}, std::pair{602, "도끼"}})
        {
            ItemData row;
            row.code = code;
            row.itemName = name;
            row.mapType = MapType::ALL;
            items.items.push_back(row);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
    }
    void TearDown() override
    {
        GameDB::Clear();
        LocalizationDB::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(TeamAlertTypeExtensionTest, EachKindsLine)
{
    // The expected names come from the item itself, so its colour markup is not written out here.
    // The assertion makes sure that the item's name is really inside.
    const std::string trap = GameDB::item->Find(601).GetItemColorName();
    const std::string axe = GameDB::item->Find(602).GetItemColorName();
    ASSERT_NE(trap.find("덫"), std::string::npos) << trap;
    // The trap's name ends in a consonant and takes 을, the axe's in a vowel and takes 를, although
    // markup stands between name and particle. A revive passes option2 through as its text. For a
    // skill, option1 is added to a key that has no row in the table, so the key itself comes back.
    const struct
    {
        TeamAlertType type;
        int32_t option1;
        std::string option2;
        std::string line;
    } cases[] = {
        {TeamAlertType::Enemy, 0, "", "여기 적이 있어!"},
        {TeamAlertType::Help, 0, "", "도와줘"},
        {TeamAlertType::Attack, 0, "", ""},
        {TeamAlertType::Kill_Player, 0, "", ""},
        {TeamAlertType::None, 0, "x", ""},
        // The particle follows the item's name, behind its colour markup.
        {TeamAlertType::MadeItem, 602, "", axe + "를 만들었어!"},
        {TeamAlertType::Installed_Trap, 601, "", "여기에 " + trap + "을 설치했어!"},
        {TeamAlertType::ReviveStart, 0, "12", "12"},
        {TeamAlertType::SkillUse, 7, "", "TEAM_HUD_7"},
        {static_cast<TeamAlertType>(6), 0, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TeamAlertTypeExtension::GetDesc(c.type, c.option1, c.option2), c.line)
            << static_cast<int>(c.type);
}

TEST_F(TeamAlertTypeExtensionTest, WithoutTablesTheNameIsEmptyAndNoMarkerIsLeft)
{
    // Empties the game tables but not the localization, so the sentence is still composed, with
    // nothing where the name would be.
    GameDB::Clear();
    EXPECT_EQ(TeamAlertTypeExtension::GetDesc(TeamAlertType::UsePotentialSkill, 9, ""), "잠재력 를 사용했습니다.");
}

} // namespace
