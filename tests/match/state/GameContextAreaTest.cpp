/*
 * Checks how the match context answers questions about areas, day and night, other players and
 * item placement, given start data and later updates. A test builds start data, passes it to
 * Ingame::Init, then changes the context through Game() and reads the result back through its
 * getters, the event bus or the captured logs. Handlers are subscribed after Init, so the counts
 * they keep cover the later calls and not the start itself. Several tests run Init again per table
 * row, and Game() follows Ingame::inst to the current match.
 */
#include "GameContextFixture.h"
#include "match/state/TeamGameContext.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace
{

using Varnholt::Model::EnemyInfomation;
using Varnholt::Model::FieldStatus;
using Varnholt::Model::MyInfoData;

using GameContextAreaTest = match_test::GameContextFixture;

TEST_F(GameContextAreaTest, RestrictionsMarkEveryAreaOfTheMap)
{
    Ingame::Init(Data(PlayMode::NORMAL));
    std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> raised;
    int32_t fieldUpdates = 0;
    auto onLists = Ingame::inst->eventManager().OnUpdateRestrictedField.Subscribe(
        [&](std::vector<int32_t> restricted, std::vector<int32_t> warned)
        { raised.emplace_back(restricted, warned); });
    auto onField = Ingame::inst->eventManager().OnFieldUpdate.Subscribe([&] { ++fieldUpdates; });

    // The first map's areas and the POW camp, none of the second map.
    for (int32_t area : {1, 2, 11, 23})
        EXPECT_EQ(StatusOf(area), FieldStatus::Normal) << area;
    // Area 101 has a row in the fixture's table but belongs to ROVEV, so null here comes from the
    // map filter and not from a missing row.
    EXPECT_EQ(Game().GetFieldData(101), nullptr);

    // Area 2 gets no count, so its entry reads 0 further down, while area 1 keeps the 2 given
    // here.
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
    // Area 1 moves from Ban to PreBan: the new restricted list {11} replaces {1}, and the kept
    // warning list {1, 2} still names it.
    EXPECT_EQ(StatusOf(1), FieldStatus::PreBan);
    EXPECT_EQ(StatusOf(2), FieldStatus::PreBan);
    EXPECT_EQ(StatusOf(11), FieldStatus::Ban);
    EXPECT_TRUE(Game().IsWarningField(1));
    EXPECT_FALSE(Game().IsRestrictedField(1));
    // The empty counts give both areas zero remaining, which makes the restricted 11 closed for
    // good and the announced 2 due to be.
    EXPECT_TRUE(Game().IsForeverRestriction(11));
    EXPECT_TRUE(Game().IsReservedForeverRestriction(2));

    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].first, (std::vector<int32_t>{11}));
    // The event carries the warning list in force, {1, 2}, even though the second call passed
    // none.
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
        // Expected answer for area 11, the laboratory: closed when it is restricted and not
        // announced, open when it is announced again. Missing lists also answer closed, unlike a
        // present list that leaves 11 out.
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

// Solo modes reopen at step 6 and team modes at step 4, for all the current steps tried here. The
// duration comes from the fixture row of the current step, with one value for solo and one for
// team: step 3 is {3, 130, 80}, so RANK gets 130 and TEAM_PRIVATE gets 80. Step 9 has no row and
// yields 120.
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
    auto token = Ingame::inst->eventManager().OnDayAndNightUpdated.Subscribe([&](bool night)
                                                                             { raised.push_back(night); });
    Game().SetNight(true);
    Game().SetNight(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Game().IsNight());
}

TEST_F(GameContextAreaTest, WhatThePlayerKnowsOfTheOthers)
{
    MyInfoData data = Data(PlayMode::NORMAL);
    data.fieldCharacter.emplace();
    // The player's own name is set before Init and also appears in the list below, so the alive
    // count can show that the own record is included.
    data.fieldCharacter->userNickname = "Me";
    data.allInformations =
        std::vector<EnemyInfomation>{Enemy("Me", 3), Enemy("Ash", 4), Enemy("Bo", 5, true)};
    Ingame::Init(data);
    int32_t updates = 0;
    auto token = Ingame::inst->eventManager().OnEnemyUpdated.Subscribe([&] { ++updates; });

    ASSERT_NE(Game().GetEnemyInfomation("Ash"), nullptr);
    EXPECT_EQ(Game().GetEnemyInfomation("Ash")->level, 4);
    EXPECT_EQ(Game().GetEnemyInfomation("Nobody"), nullptr);
    EXPECT_EQ(Game().GetEnemyInfomation(""), nullptr);
    // Every player alive counts, the own one too; the dead do not.
    EXPECT_EQ(Game().GetAliveCount(), 2);

    Game().EnemyFindUpdated(Enemy("Cy", 1));
    EXPECT_EQ(Game().GetAliveCount(), 3);
    EXPECT_EQ(updates, 1);

    Game().SetEnemyDie("Ash");
    EXPECT_TRUE(Game().GetEnemyInfomation("Ash")->Dead);
    EXPECT_EQ(Game().GetAliveCount(), 2);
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
    // The second meeting with Cy may have raised an update of its own, so the count is taken
    // afresh instead of assumed.
    const int32_t before = updates;
    Game().EnemyUpdatedbyRecon({seen, Enemy("Stranger", 2)});
    EXPECT_EQ(updates, before + 1);
    EXPECT_EQ(Game().GetEnemyInfomation("Cy")->level, 9);
    // Level comes from the report, 1 to 9, while the area stays 7 from the meeting although the
    // report said 2.
    EXPECT_EQ(Game().GetEnemyInfomation("Cy")->lastEncounteredFieldType, 7);
    EXPECT_EQ(Game().GetEnemyInfomation("Stranger"), nullptr);
    // A report naming strangers alone files nobody but still raises one update.
    Game().EnemyUpdatedbyRecon({Enemy("Stranger", 2)});
    EXPECT_EQ(updates, before + 2);
}

TEST_F(GameContextAreaTest, StartDataSetsTheMatchRulesAndTheMapOfTheContextKind)
{
    const struct Case
    {
        PlayMode mode;
        bool nightInData;
        bool night;
        MapType map;
    } cases[] = {
        {PlayMode::NORMAL, true, true, MapType::TARSK},
        {PlayMode::RANK, false, false, MapType::TARSK},
        // Team matches are never played at night.
        {PlayMode::TEAM, true, false, MapType::ROVEV},
        {PlayMode::TEAM_PRIVATE, true, false, MapType::ROVEV},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MyInfoData data = Data(c.mode);
        data.isNight = c.nightInData;
        data.memoryItemSize = 8;
        data.observerRoom = true;
        data.SetChatRestricted(true);
        Ingame::Init(data);
        EXPECT_EQ(Game().IsNight(), c.night);
        EXPECT_EQ(Game().GetMapType(), c.map);
        EXPECT_EQ(Game().MaxMemoryItemCount(), 8);
        EXPECT_TRUE(Game().IsChatRestricted());
        EXPECT_TRUE(Game().ExistObserver);
        EXPECT_EQ(Game().p_PlayMode(), c.mode);

        // A rejoin reads them again.
        data.memoryItemSize = 12;
        data.observerRoom = false;
        data.SetChatRestricted(false);
        // The data still holds nightInData, so a team match with true there must ignore it here as
        // well, and the three changed values must replace those read at Init.
        Game().Update(data);
        EXPECT_EQ(Game().MaxMemoryItemCount(), 12);
        EXPECT_FALSE(Game().ExistObserver);
        EXPECT_FALSE(Game().IsChatRestricted());
        EXPECT_EQ(Game().IsNight(), c.night);
    }

    // Scripted play has no start data: the remember box keeps its default size.
    Ingame::InitScenario();
    EXPECT_EQ(Game().MaxMemoryItemCount(), GameContext::kDefaultMemoryItemCount);
    // The literal pins the constant itself; the check above would follow it to any other value.
    EXPECT_EQ(Game().MaxMemoryItemCount(), 15);
}

// One area can carry several effects at once: the two sets share area 2 and show up in separate
// members, the peace zone as a flag and filming as the trail status.
TEST_F(GameContextAreaTest, TheOwnAreasEffectsComeWithTheStartData)
{
    MyInfoData data = Solo(2);
    Varnholt::Model::FieldStatusSet peace;
    peace.skillId = Varnholt::Model::MiniMapData::kPeaceZoneSkill;
    Varnholt::Model::FieldStatusSet filming;
    filming.skillId = Varnholt::Model::MiniMapData::kFilmingSkill;
    data.fieldStatusSet = std::vector<Varnholt::Model::FieldStatusSet>{peace, filming};
    Ingame::Init(data);
    EXPECT_TRUE(Entry(2).peaceZone);
    EXPECT_EQ(Entry(2).trailStatus, Varnholt::Model::TimeTrailStatus::FILMING);
    EXPECT_FALSE(Entry(1).peaceZone);
    EXPECT_EQ(Game().GetCurrentFieldData(), Game().GetFieldData(2));

    // An area without an entry is only reported; no entry is made for it.
    Game().SetFieldStatus(9, {peace});
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Warning, "[GameContext.SetFieldStatus] field does not exist :: 9"));
    EXPECT_EQ(Game().GetFieldData(9), nullptr);

    // The player in an area the map does not hold, or no match root of this context.
    Ingame::inst->player().currentFieldType = 9;
    EXPECT_EQ(Game().GetCurrentFieldData(), nullptr);
    GameContext alone(std::make_shared<IngameEventManager>(), &data);
    EXPECT_EQ(alone.GetCurrentFieldData(), nullptr);
}

TEST_F(GameContextAreaTest, StatusQuestionsAndWhatRestrictedForGoodMeans)
{
    Ingame::Init(Solo());
    engine::OrderedMap<int32_t, int32_t> counts;
    counts.Set(2, 1);
    counts.Set(11, 2);
    // 1: restricted with none left; 2: restricted, reopens; 11: announced, one more to go;
    // 23: announced with none left.
    Game().SetFieldInfo(Areas{{1, 2}}, Areas{{11, 23}}, counts, 4);
    EXPECT_EQ(Game().GetRestrictFieldCount(), 2);

    const struct Case
    {
        int32_t area;
        FieldStatus status;
        // The two flags answer for different lists: `forever` needs a restricted area,
        // `reservedForever` an announced one, so 1 with zero left is true for the first alone and
        // 23 for the second alone.
        bool forever;
        bool reservedForever;
    } cases[] = {
        {1, FieldStatus::Ban, true, false},
        {2, FieldStatus::Ban, false, false},
        {11, FieldStatus::PreBan, false, false},
        {23, FieldStatus::PreBan, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.area);
        EXPECT_TRUE(Game().IsSameFieldStatus(c.area, c.status));
        EXPECT_FALSE(Game().IsSameFieldStatus(c.area, FieldStatus::Normal));
        EXPECT_EQ(Game().IsForeverRestriction(c.area), c.forever);
        EXPECT_EQ(Game().IsReservedForeverRestriction(c.area), c.reservedForever);
    }
    // None is what the fixture's StatusOf gives for a missing entry, but the context itself must
    // not treat the two as equal.
    EXPECT_FALSE(Game().IsSameFieldStatus(9, FieldStatus::None)) << "an unknown area has no status";
    EXPECT_FALSE(Game().IsForeverRestriction(9));
    EXPECT_TRUE(logs->Contains("[FieldInfomation.IsForeverRestricton] field does not exist."));
    EXPECT_FALSE(Game().IsReservedForeverRestriction(9));
}

TEST_F(GameContextAreaTest, WhereAnItemLiesFollowsTheRestrictions)
{
    using Statuses = engine::OrderedMap<int32_t, FieldStatus>;
    const struct Case
    {
        const char* label;
        Areas restricted;
        Areas warned;
        std::optional<Statuses> placed;
        // The placed areas without those in `restricted`, and nullopt instead of an empty map when
        // none is left.
        std::optional<Statuses> acquirable;
        // First area of `acquirable`, or 0 when there is none.
        int32_t first;
    } cases[] = {
        {"all open", Areas{std::vector<int32_t>{}}, Areas{std::vector<int32_t>{}},
         Statuses{{2, FieldStatus::Normal}, {11, FieldStatus::Normal}, {1, FieldStatus::Normal}},
         Statuses{{2, FieldStatus::Normal}, {11, FieldStatus::Normal}, {1, FieldStatus::Normal}}, 2},
        {"most placed area restricted, next announced", Areas{{2}}, Areas{{11}},
         Statuses{{2, FieldStatus::Ban}, {11, FieldStatus::PreBan}, {1, FieldStatus::Normal}},
         Statuses{{11, FieldStatus::PreBan}, {1, FieldStatus::Normal}}, 11},
        // Restricted and announced again reads as announced, but it cannot be reached.
        {"restricted and announced", Areas{{2, 11}}, Areas{{2}},
         Statuses{{2, FieldStatus::PreBan}, {11, FieldStatus::Ban}, {1, FieldStatus::Normal}},
         Statuses{{1, FieldStatus::Normal}}, 1},
        {"everything restricted", Areas{{1, 2, 11}}, Areas{std::vector<int32_t>{}},
         Statuses{{2, FieldStatus::Ban}, {11, FieldStatus::Ban}, {1, FieldStatus::Ban}}, std::nullopt, 0},
    };
    Ingame::Init(Solo());
    const ItemData placed = Item(kPlacedItem);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Both lists are passed for each case because an absent warning list keeps the previous
        // one: after the third case warned {2}, the last would otherwise read area 2 as PreBan
        // instead of Ban.
        Game().SetFieldInfo(c.restricted, c.warned, {}, 2);
        EXPECT_EQ(Game().GetPlacedFields(MapType::TARSK, placed), c.placed);
        // Membership in the restricted list decides here, not the status shown: in the third case
        // area 2 reads PreBan but is dropped, 11 is dropped as Ban, and 1 becomes the first.
        EXPECT_EQ(Game().GetAcquirableAllFieldType(MapType::TARSK, placed), c.acquirable);
        EXPECT_EQ(Game().GetAcquirableFieldType(MapType::TARSK, placed), c.first);
    }

    // An item lying nowhere, or on another map.
    for (MapType map : {MapType::TARSK, MapType::ROVEV})
    {
        // TARSK is asked for an item no row holds, ROVEV for one that lies in TARSK areas alone;
        // both give nullopt and 0.
        const ItemData item = Item(map == MapType::TARSK ? kNowhereItem : kPlacedItem);
        EXPECT_EQ(Game().GetPlacedFields(map, item), std::nullopt);
        EXPECT_EQ(Game().GetAcquirableAllFieldType(map, item), std::nullopt);
        EXPECT_EQ(Game().GetAcquirableFieldType(map, item), 0);
    }
}

} // namespace
