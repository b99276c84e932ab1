#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace
{

using Varnholt::Model::EnemyInfomation;
using Varnholt::Model::FieldStatus;
using Varnholt::Model::MyInfoData;
using Areas = std::optional<std::vector<int32_t>>;

class GameContextAreaTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FieldTypeDB::Model model;
        for (const auto& [code, map] : {std::pair{1, MapType::TARSK}, std::pair{2, MapType::TARSK},
                                        std::pair{11, MapType::TARSK}, std::pair{23, MapType::TARSK},
                                        std::pair{101, MapType::ROVEV}, std::pair{102, MapType::ROVEV}})
        {
            FieldTypeData row;
            row.code = code;
            row.mapType = map;
            model.fields.push_back(row);
        }
        model.restrictFieldTimes = {{2, 150, 90}, {3, 130, 80}};
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(model));
    }
    void TearDown() override
    {
        Ingame::inst.reset();
        GameDB::Clear();
        EngineFixture::TearDown();
    }

    static MyInfoData Data(PlayMode mode)
    {
        MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        return data;
    }
    static EnemyInfomation Enemy(const std::string& nickname, int32_t level, bool dead = false)
    {
        EnemyInfomation record;
        record.userNickname = nickname;
        record.level = level;
        record.Dead = dead;
        return record;
    }
    GameContext& Game() const { return Ingame::inst->game(); }
    FieldStatus StatusOf(int32_t area) const
    {
        const auto* entry = Game().GetFieldData(area);
        return entry != nullptr ? entry->status : FieldStatus::None;
    }
    int32_t CountOf(int32_t area) const
    {
        const auto* entry = Game().GetFieldData(area);
        return entry != nullptr ? entry->restrictionRemainCount : -1;
    }
};

TEST_F(GameContextAreaTest, RestrictionsMarkEveryAreaOfTheMap)
{
    Ingame::Init(Data(PlayMode::NORMAL));
    std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> raised;
    int32_t fieldUpdates = 0;
    auto onLists = Ingame::inst->eventManager().OnUpdateRestrictedField.Subscribe(
        [&](std::vector<int32_t> restricted, std::vector<int32_t> warned) { raised.emplace_back(restricted, warned); });
    auto onField = Ingame::inst->eventManager().OnFieldUpdate.Subscribe([&] { ++fieldUpdates; });

    // The first map's areas and the POW camp, none of the second map.
    for (int32_t area : {1, 2, 11, 23})
        EXPECT_EQ(StatusOf(area), FieldStatus::Normal) << area;
    EXPECT_EQ(Game().GetFieldData(101), nullptr);

    engine::OrderedMap<int32_t, int32_t> counts;
    counts.Set(1, 2);
    // An area in both lists is restricted, not announced.
    Game().SetFieldInfo(Areas{{1}}, Areas{{1, 2}}, counts, 2);
    EXPECT_EQ(StatusOf(1), FieldStatus::Ban);
    EXPECT_EQ(CountOf(1), 2);
    EXPECT_EQ(StatusOf(2), FieldStatus::PreBan);
    EXPECT_EQ(CountOf(2), 0);
    EXPECT_EQ(StatusOf(11), FieldStatus::Normal);
    EXPECT_EQ(Game().GetRestrictionFieldStep(), 2);

    // Without a warning list the previous one stays and every area is marked again from it.
    Game().SetFieldInfo(Areas{{11}}, std::nullopt, {}, 3);
    EXPECT_EQ(StatusOf(1), FieldStatus::PreBan);
    EXPECT_EQ(StatusOf(2), FieldStatus::PreBan);
    EXPECT_EQ(StatusOf(11), FieldStatus::Ban);
    EXPECT_TRUE(Game().IsWarningField(1));
    EXPECT_FALSE(Game().IsRestrictedField(1));
    EXPECT_TRUE(Game().IsForeverRestriction(11));
    EXPECT_TRUE(Game().IsReservedForeverRestriction(2));

    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].first, (std::vector<int32_t>{11}));
    EXPECT_EQ(raised[1].second, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(fieldUpdates, 2);

    Game().ResetFieldInformation();
    EXPECT_TRUE(Game().GetRestrictedFieldTypes().empty());
    EXPECT_TRUE(Game().GetWarningFieldTypes().empty());
    EXPECT_EQ(StatusOf(11), FieldStatus::Normal);
}

TEST_F(GameContextAreaTest, StartDataDecidesTheLaboratoryTheNightAndTheStep)
{
    const struct Case
    {
        const char* label;
        Areas restricted;
        Areas warned;
        bool open;
    } cases[] = {
        {"lab not restricted", Areas{{1}}, Areas{{2}}, true},
        {"lab restricted", Areas{{11}}, Areas{{2}}, false},
        {"lab restricted and announced again", Areas{{11}}, Areas{{11}}, true},
        {"no lists", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        MyInfoData data = Data(PlayMode::NORMAL);
        data.restrictedFieldTypes = c.restricted;
        data.willRestrictFieldTypes = c.warned;
        data.restrictionFieldStep = 3;
        data.isNight = true;
        Ingame::Init(data);
        EXPECT_EQ(Game().IsOpenLab(), c.open);
        EXPECT_TRUE(Game().IsNight());
        EXPECT_EQ(Game().GetRestrictionFieldStep(), 3);
    }
}

TEST_F(GameContextAreaTest, ReopeningStepAndDurationFollowTheMap)
{
    const struct Case
    {
        PlayMode mode;
        int32_t step;
        int32_t reopen;
        int32_t duration;
    } cases[] = {
        {PlayMode::NORMAL, 2, 6, 150},
        {PlayMode::RANK, 3, 6, 130},
        {PlayMode::TEAM, 2, 4, 90},
        {PlayMode::TEAM_PRIVATE, 3, 4, 80},
        // A step the schedule lacks takes the default.
        {PlayMode::NORMAL, 9, 6, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MyInfoData data = Data(c.mode);
        data.restrictionFieldStep = c.step;
        Ingame::Init(data);
        EXPECT_EQ(Game().GetReopenFieldStep(), c.reopen);
        EXPECT_EQ(Game().GetRestrictFieldDuration(), c.duration);
    }
    // The team map's areas are the ones marked in team modes.
    Ingame::Init(Data(PlayMode::TEAM));
    EXPECT_NE(Game().GetFieldData(101), nullptr);
    EXPECT_EQ(Game().GetFieldData(1), nullptr);
}

TEST_F(GameContextAreaTest, DayAndNightRaiseTheirEvent)
{
    Ingame::Init(Data(PlayMode::NORMAL));
    std::vector<bool> raised;
    auto token = Ingame::inst->eventManager().OnDayAndNightUpdated.Subscribe([&](bool night) { raised.push_back(night); });
    Game().SetNight(true);
    Game().SetNight(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Game().IsNight());
}

TEST_F(GameContextAreaTest, WhatThePlayerKnowsOfTheOthers)
{
    MyInfoData data = Data(PlayMode::NORMAL);
    data.fieldCharacter.emplace();
    data.fieldCharacter->userNickname = "Me";
    data.allInformations = std::vector<EnemyInfomation>{Enemy("Me", 3), Enemy("Ash", 4), Enemy("Bo", 5, true)};
    Ingame::Init(data);
    int32_t updates = 0;
    auto token = Ingame::inst->eventManager().OnEnemyUpdated.Subscribe([&] { ++updates; });

    ASSERT_NE(Game().GetEnemyInfomation("Ash"), nullptr);
    EXPECT_EQ(Game().GetEnemyInfomation("Ash")->level, 4);
    EXPECT_EQ(Game().GetEnemyInfomation("Nobody"), nullptr);
    EXPECT_EQ(Game().GetEnemyInfomation(""), nullptr);
    // The player's own record and the dead do not count.
    EXPECT_EQ(Game().GetAliveCount(), 1);

    Game().EnemyFindUpdated(Enemy("Cy", 1));
    EXPECT_EQ(Game().GetAliveCount(), 2);
    EXPECT_EQ(updates, 1);

    Game().SetEnemyDie("Ash");
    EXPECT_TRUE(Game().GetEnemyInfomation("Ash")->Dead);
    EXPECT_EQ(Game().GetAliveCount(), 1);
    EXPECT_EQ(updates, 2);
    Game().SetEnemyDie("Nobody");
    EXPECT_TRUE(logs->Contains("[GameContext.SetEnemyDie] enemy is not exist :: Nobody"));
    EXPECT_EQ(updates, 2);

    // Reconnaissance changes only players already known and keeps the last meeting.
    EnemyInfomation met = Enemy("Cy", 1);
    met.lastEncounteredFieldType = 7;
    Game().EnemyFindUpdated(met);
    EnemyInfomation seen = Enemy("Cy", 9);
    seen.lastEncounteredFieldType = 2;
    const int32_t before = updates;
    Game().EnemyUpdatedbyRecon({seen, Enemy("Stranger", 2)});
    EXPECT_EQ(updates, before + 1);
    EXPECT_EQ(Game().GetEnemyInfomation("Cy")->level, 9);
    EXPECT_EQ(Game().GetEnemyInfomation("Cy")->lastEncounteredFieldType, 7);
    EXPECT_EQ(Game().GetEnemyInfomation("Stranger"), nullptr);
    Game().EnemyUpdatedbyRecon({Enemy("Stranger", 2)});
    EXPECT_EQ(updates, before + 2);
}

} // namespace
