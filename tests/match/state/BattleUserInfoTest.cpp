/*
 * Checks what a fight's opponent carries when it is built from a player record, a bare skin or an
 * animal record. A player brings its name and line along in the record, while an animal brings
 * only a class, so its texts come from the monster table and the text rows, picked by the map of
 * the current match. That makes the result depend on two globals, GameDB::monster and
 * Ingame::inst, which the fixture fills and clears.
 */
#include "match/state/BattleUserInfo.h"

#include "data/GameDB.h"
#include "data/tables/MonsterDB.h"
#include "engine/json/RecordRead.h"
#include "engine/platform/FakeServices.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/TextRows.h"
#include "model/records/PlayMode.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>

namespace M = Varnholt::Model;

namespace
{

class BattleUserInfoTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The bear roams the first map, the hound only the second.
        auto table = engine::json::ReadText<MonsterDB::Model>(
            R"({"monsters": [{"cod": 1, "mtp": 1, "msc": 7}, {"cod": 2, "mtp": 2, "msc": 4}]})");
        // Stops SetUp before the value of a failed read is taken.
        ASSERT_TRUE(table.HasValue());
        GameDB::monster = std::make_shared<const MonsterDB>(std::move(table.Value()));
    }
    void TearDown() override
    {
        // Without a match the lookup falls back to the first map, and the animal test relies on
        // starting in that state, so no match may be left over from a test.
        Ingame::inst.reset();
        GameDB::Clear();
        EngineFixture::TearDown();
    }
    static void StartMatch(PlayMode mode)
    {
        auto bus = std::make_shared<IngameEventManager>();
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        // The match is put together from its parts, all on one bus. Only the play mode differs
        // between calls, and it selects the map.
        Ingame::inst = std::make_shared<Ingame>(bus, std::make_unique<PlayerContext>(bus, data),
                                                std::make_unique<GameContext>(bus, &data), false);
    }
    static M::MonsterInfomation Monster(int32_t monsterClass)
    {
        M::MonsterInfomation monster;
        // The class is the key to the row: 7 finds the bear and 4 the hound. The health values are
        // passed through from this record, not read from the table.
        monster.monsterClass = monsterClass;
        monster.sigendHealth = 12.0f;
        monster.maxHealth = 40.0f;
        return monster;
    }

    engine::ScopedFakeServices services;
    // Both names and lines exist for the whole test, so an empty nickname below means that no row
    // was found on the map, not that a text is missing.
    ScopedTextRows texts{{"Concept/Monster_Name/BEAR", "Bear"},
                         {"Game_Event/Monster_WatchWord/BEAR", "It sniffs the air."},
                         {"Concept/Monster_Name/HUNTING_DOG", "Hound"},
                         {"Game_Event/Monster_WatchWord/HUNTING_DOG", "It bares its teeth."}};
};

TEST_F(BattleUserInfoTest, APlayerCarriesTheRecordsNameSkinLineAndTransformation)
{
    M::EnemyInfomation record;
    record.userNickname = "Ola";
    record.activeCharacterSkinType = 601;
    record.userWatchword = "not today";
    record.transformMode = true;
    record.signedHealth = 30.0f;
    record.maxHealth = 90.0f;
    const BattleUserInfo ola(record);
    EXPECT_FALSE(ola.isMonster);
    EXPECT_EQ(ola.nickname, "Ola");
    EXPECT_EQ(ola.BattleTargetName(), "Ola");
    EXPECT_EQ(ola.skinType, 601);
    EXPECT_EQ(ola.watchWord, "not today");
    EXPECT_TRUE(ola.transformMode);
    // The fields of the other kind stay at their defaults: monsterClass is 0 for a player and
    // skinType is 0 for an animal.
    EXPECT_EQ(ola.monsterClass, 0);
    ASSERT_TRUE(ola.enemyInfo.has_value());
    EXPECT_FALSE(ola.monsterInfo.has_value());
    EXPECT_EQ(ola.GetSignedHealth(), 30.0f);
    EXPECT_EQ(ola.GetMaxHealth(), 90.0f);

    // The developer scenes show a skin alone.
    const BattleUserInfo skin(502);
    EXPECT_FALSE(skin.isMonster);
    EXPECT_EQ(skin.skinType, 502);
    EXPECT_EQ(skin.nickname, "");
    EXPECT_EQ(skin.watchWord, "");
    // There is no record behind a bare skin, so the health falls back to 0.
    EXPECT_EQ(skin.GetMaxHealth(), 0.0f);
}

// An animal is named from its row on the map of the match's play mode; the skill rules and
// requests see no name for it.
TEST_F(BattleUserInfoTest, AnAnimalIsNamedFromTheRowOfTheMatchsMap)
{
    const BattleUserInfo bear{Monster(7)};
    EXPECT_TRUE(bear.isMonster);
    EXPECT_EQ(bear.nickname, "Bear") << "outside a match: the first map";
    EXPECT_EQ(bear.watchWord, "It sniffs the air.");
    // The nickname is for display only. BattleTargetName stays empty for an animal although a name
    // was found.
    EXPECT_EQ(bear.BattleTargetName(), "");
    EXPECT_EQ(bear.monsterClass, 7);
    EXPECT_EQ(bear.skinType, 0);
    EXPECT_FALSE(bear.enemyInfo.has_value());
    EXPECT_EQ(bear.GetSignedHealth(), 12.0f);
    EXPECT_EQ(bear.GetMaxHealth(), 40.0f);

    StartMatch(PlayMode::NORMAL);
    // The hound's row has map 2 and a normal match is on map 1, so the lookup finds nothing and
    // the name stays empty instead of being taken from the other map.
    EXPECT_EQ(BattleUserInfo(Monster(4)).nickname, "") << "no hound on the first map";
    StartMatch(PlayMode::TEAM);
    const BattleUserInfo hound{Monster(4)};
    EXPECT_EQ(hound.nickname, "Hound");
    EXPECT_EQ(hound.watchWord, "It bares its teeth.");
    EXPECT_EQ(BattleUserInfo(Monster(7)).nickname, "") << "no bear on the second map";
}

} // namespace
