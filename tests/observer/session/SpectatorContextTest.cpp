// The observer's rebuilt match: players, the watched player and the areas, changed by the start
// data and by replayed actions, with the session's events in their order.
#include "SpectatorFixture.h"
#include "model/records/MapRecords.h"

#include <gtest/gtest.h>

namespace
{

using namespace observer_test;
using nlohmann::json;
using Type = S::BattleActionType;

// Runs each test on a fresh session with three players. Actions go straight into the context as
// wire JSON, without a socket or the replay clock, so their effects can be read on the next line.
// The journal records the events raised, in order.
class SpectatorContextTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The tables come before the start data that is read against them. The journal can only
        // listen once Update has made the session, so events from filing the start data are not in
        // it.
        UseSpectatorTables();
        Spectator::Update(StartData(ThreePlayers()), false);
        journal.Listen(Spectator::inst->eventManager());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the subscriptions go while the session's event manager still
        // exists, then the session, then the tables.
        journal.tokens.clear();
        Spectator::Destroy();
        DropSpectatorTables();
        engine::EngineFixture::TearDown();
    }
    static SpectatorContext& Context() { return Spectator::inst->context(); }
    // For players the session has filed: the pointer is followed without a check. The reference
    // shows later changes too, so a test can call it again after each action.
    static const SpectatorPlayerRecord& Player(int64_t userNum)
    {
        return Context().AllPlayer().GetPlayer(userNum)->info;
    }
    // Turns the wire JSON into an action and applies it at once, whatever time it carries.
    static void Apply(const json& wire) { Context().UpdateStatus(Action(wire)); }

    EventJournal journal;
};

TEST_F(SpectatorContextTest, TheStartDataFilesThePlayersWatchesTheFirstAndCountsTheLiving)
{
    // Player 11 comes first in the start data and is watched without any click.
    EXPECT_EQ(Context().currentUserNum(), 11);
    EXPECT_EQ(Context().GetAliveCount(), 3);
    // Players 11 and 12 stand in area 3, player 13 in area 5.
    EXPECT_EQ(Context().AllPlayer().GetPlayers(3).size(), 2u);
    EXPECT_EQ(Spectator::inst->p_PlayMode(), PlayMode::HIDDEN);
    EXPECT_FALSE(Spectator::inst->FromTitle());
    EXPECT_EQ(Player(11).weaponType, QeE_WEAPON_TYPE::PUNCH) << "no equipment fights with the fists";

    // A second start data keeps the players it knows with their replayed state.
    Apply({{"at", 7}, {"a", {{"unm", 12}}}});
    ASSERT_TRUE(Player(12).isDead);
    json again = ThreePlayers();
    // Player 12 comes a second time with another name. The session already knows the number, so
    // neither the name nor the death is overwritten and the count stays 3.
    again["observerPlayers"].push_back({{"unm", 12}, {"unn", "Birch again"}});
    Spectator::Update(StartData(again), true);
    EXPECT_TRUE(Player(12).isDead);
    EXPECT_EQ(Player(12).userNickname, "Birch");
    // Unlike the player records, this flag is taken from the second call.
    EXPECT_TRUE(Spectator::inst->FromTitle());
    EXPECT_EQ(Context().AllPlayer().Count(), 3u);
}

TEST_F(SpectatorContextTest, ClicksChangeTheWatchedPlayerAtMostOnceASecondAreaTapsAlways)
{
    EXPECT_FALSE(Context().ChangeTarget(11, false)) << "the watched player already";
    // A refused change raises no event at all, so the screens do not redraw for nothing.
    EXPECT_TRUE(journal.events.empty());

    EXPECT_TRUE(Context().ChangeTarget(12, true));
    // The update comes before the area event, and the area is that of the player now watched.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"update", "field 3"}));
    RunFor(0.5);
    EXPECT_FALSE(Context().ChangeTarget(13, true)) << "within a second of the last click";
    EXPECT_EQ(Context().currentUserNum(), 12);
    // The second argument says whether the one-second guard applies. With false the change goes
    // through although the last click was half a second ago.
    EXPECT_TRUE(Context().ChangeTarget(13, false)) << "an area's tap has no guard";
    EXPECT_EQ(journal.fields.back(), 5);
    // 1.1 seconds have now passed since the accepted click, but only 0.6 since the refused one and
    // the tap. The next click works, so neither of those restarted the guard.
    RunFor(0.6);
    EXPECT_TRUE(Context().ChangeTarget(11, true));
    EXPECT_TRUE(Context().IsTargetedPlayer(11));
    EXPECT_FALSE(Context().IsTargetedPlayer(12));
}

TEST_F(SpectatorContextTest, KillsHitsAndWoundsFollowTheActions)
{
    // A kill without victims is the actor's own death; with victims it counts those with a user
    // number (a monster's unit has none).
    Apply({{"at", 7}, {"a", {{"unm", 13}}}, {"po", "4"}});
    EXPECT_TRUE(Player(13).isDead);
    Apply({{"at", 7}, {"a", {{"unm", 11}}}, {"t", {{{"unm", 12}}, {{"unm", 0}, {"mc", 1}}}}});
    EXPECT_TRUE(Player(12).isDead);
    // Two victims, one of them a monster with user number 0: the count rises by 1, not 2.
    EXPECT_EQ(Player(11).characterKillCount, 1);
    // Three players less 13 and 12 leaves one.
    EXPECT_EQ(Context().GetAliveCount(), 1);
    // A hit on a player marked dead marks the player alive.
    Apply({{"at", 22}, {"a", {{"unm", 11}}}, {"t", {{{"unm", 12}}}}, {"d", 3.5}});
    EXPECT_FALSE(Player(12).isDead);

    Apply({{"at", 121}, {"a", {{"unm", 11}}}, {"po", "6"}});
    Apply({{"at", 121}, {"a", {{"unm", 11}}}, {"po", "9"}});
    Apply({{"at", 121}, {"a", {{"unm", 11}}}, {"po", "6"}});
    Apply({{"at", 121}, {"a", {{"unm", 11}}}, {"po", "4"}}) /* a critical hit is no wound */;
    // Four actions leave two wounds, in the order they came: 6 adds HEAD, 9 adds LEG, the second 6
    // is a duplicate and 4 adds nothing.
    EXPECT_EQ(Player(11).wounds, (std::vector<WoundType>{WoundType::HEAD, WoundType::LEG}));
    // This action tells which wounds remain, not which one heals: with 1 and 0 HEAD stays and LEG
    // goes.
    Apply({{"at", 63}, {"a", {{"unm", 11}}}, {"po", "1"}, {"pt", "0"}});
    EXPECT_EQ(Player(11).wounds, (std::vector<WoundType>{WoundType::HEAD}));
    Apply({{"at", 63}, {"a", {{"unm", 11}}}, {"po", "0"}, {"pt", "zero"}});
    EXPECT_TRUE(Player(11).wounds.empty()) << "an unreadable parameter reads as 0: no wound is kept";

    Apply({{"at", 13}, {"a", {{"unm", 11}}}, {"po", "2"}});
    EXPECT_EQ(Player(11).characterStance, CharacterStance::AVOID);
    Apply({{"at", 111},
           {"a", {{"unm", 11}}},
           {"u", {{"chp", 40}, {"mhp", 120}, {"cst", 5}, {"mst", 50}, {"lv", 4}, {"wtp", 2}, {"cto", 9}}}});
    // The ability is optional, so it has to be checked before the lines below read through it.
    ASSERT_TRUE(Player(11).characterAbility.has_value());
    EXPECT_EQ(Player(11).characterAbility->health, 40.0f);
    EXPECT_EQ(Player(11).characterAbility->maxHealth, 120.0f);
    EXPECT_EQ(Player(11).characterAbility->level, 4);
    // The weapon type arrives with the ability values but is kept on the player's own record,
    // where it replaces the PUNCH set at the start.
    EXPECT_EQ(Player(11).weaponType, QeE_WEAPON_TYPE::BOW);
    EXPECT_EQ(Player(11).CharacterOffence, 9.0f);
}

TEST_F(SpectatorContextTest, AMoveRaisesTheWatchedPlayersAreaWhoeverMovedThenUpdateAndTheLog)
{
    Apply({{"at", 12}, {"a", {{"unm", 13}}}, {"f", 1}});
    EXPECT_EQ(Player(13).currentFieldType, 1);
    // Player 13 went to area 1, yet the event carries 3: it is the watched player's area, raised
    // again even though that player stood still.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"field 3", "update", "log"}));
    journal.events.clear();
    Apply({{"at", 12}, {"a", {{"unm", 11}}}, {"f", 5}});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"field 5", "update", "log"}));
    journal.events.clear();
    // Unknown actors and a missing actor change nothing, yet the screens still hear the action.
    Apply({{"at", 12}, {"a", {{"unm", 99}}}, {"f", 1}});
    Apply({{"at", 12}, {"f", 1}});
    // Two events for each action and no area event: a move that cannot be applied raises only
    // update and log.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"update", "log", "update", "log"}));
}

TEST_F(SpectatorContextTest, ASkillStatusIsRenewedInItsContextAndAnEffectSkillEndsOnTheTick)
{
    const json status = {{"ski", 13510}, {"rdu", 0.5}, {"idr", 0.5}, {"stc", 1}, {"stm", 2}};
    Apply({{"at", 161}, {"a", {{"unm", 11}}}, {"sk", status}});
    Apply({{"at", 161}, {"a", {{"unm", 11}}}, {"sk", status}});
    SpectatorPlayer* ash = Context().AllPlayer().GetPlayer(11);
    ASSERT_EQ(ash->skillContexts.size(), 1u) << "renewed, not added twice";
    EXPECT_EQ(ash->skillContexts[0]->maxStackCount, 2);
    // The renewal raises the skill event just like the first arrival, so the screens can restart
    // their countdown.
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "skill 11 13510"), 2);

    // The sent time counts less the connection's delay (none left without a match socket): set it.
    ash->skillContexts[0]->duration = 0.5f;
    // Emptied so that the list below holds nothing but what the tick raises.
    journal.events.clear();
    RunFor(0.6);
    EXPECT_TRUE(ash->skillContexts.empty()) << "an EFFECT skill whose time ran out leaves its player";
    // The tick reports the removal alone. No action was applied, so neither update nor log
    // follows.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"removed 11 13510"}));

    // A skill of another kind stays at 0 until it is deactivated.
    Apply({{"at", 161}, {"a", {{"unm", 12}}}, {"sk", {{"ski", 1102}, {"rdu", 0.2}}}});
    SpectatorPlayer* birch = Context().AllPlayer().GetPlayer(12);
    ASSERT_EQ(birch->skillContexts.size(), 1u);
    birch->skillContexts[0]->duration = 0.2f;
    RunFor(0.4);
    // 0.4 seconds ran against a duration of 0.2. The context is still there and its time stops at
    // 0 instead of going negative.
    ASSERT_EQ(birch->skillContexts.size(), 1u);
    EXPECT_EQ(birch->skillContexts[0]->duration, 0.0f);
    // For such a skill this action, which names it by id, is what removes the context.
    Apply({{"at", 162}, {"a", {{"unm", 12}}}, {"si", 1102}});
    EXPECT_TRUE(birch->skillContexts.empty());
}

TEST_F(SpectatorContextTest, AStartListWithAPlayerTwiceKeepsTheFirstRecord)
{
    // With the fixture's session still there, Update would only add to its known players. The
    // duplicate has to meet an empty list to test the first filing.
    Spectator::Destroy();
    json data = ThreePlayers();
    data["observerPlayers"].push_back({{"unm", 11}, {"unn", "Ash twin"}, {"cft", 1}});
    Spectator::Update(StartData(data), false);
    EXPECT_EQ(Player(11).userNickname, "Ash");
    EXPECT_EQ(Context().AllPlayer().Count(), 3u);
    // The dropped entry leaves a line in the log with its user number, the one sign that the list
    // held a player twice.
    EXPECT_NE(logs->Text().find("<userNum 11> player is already exist"), std::string::npos);
}

// ---- The areas ----

class SpectatorMapTest : public SpectatorContextTest
{
protected:
    static const MapInformation& Area(int32_t code)
    {
        const MapInformation* area = Context().MapInformation().GetFieldInformation(code);
        EXPECT_NE(area, nullptr) << code;
        // Static because the function returns a reference, which must stay valid after the call.
        static const MapInformation none(FieldStatus::None, false);
        return area != nullptr ? *area : none;
    }
};

TEST_F(SpectatorMapTest, TheStartDataGivesEveryAreaOfTheModesMapAndTheCampItsStatus)
{
    Spectator::Destroy();
    Spectator::Update(StartData(ThreePlayers({{"restrictedFieldTypes", {1, 5}},
                                              {"willRestrictFieldTypes", {1, 3}},
                                              {"remainRestrictionCounts", {{"1", 0}, {"3", 0}, {"5", 2}}},
                                              {"monsterLocation", {{"9", 11}, {"1", 11}}},
                                              {"isNight", true},
                                              {"fieldRestrictRemainSec", 42}})),
                      false);
    const AllMapInformation& map = Context().MapInformation();
    EXPECT_EQ(map.Areas().Size(), 5u) << "the first map's four areas and the camp; not the second map's";
    // Area 1 is both restricted and announced. The restriction wins, and its count of 0 makes it
    // ForeverBan; area 5 is restricted with a count of 2 and so gets a plain Ban.
    EXPECT_EQ(Area(1).fieldStatus, FieldStatus::ForeverBan);
    EXPECT_EQ(Area(3).fieldStatus, FieldStatus::PreBan);
    EXPECT_TRUE(Area(3).isWillForever) << "announced with a count of 0, also when first made";
    EXPECT_EQ(Area(5).fieldStatus, FieldStatus::Ban);
    // Area 23 is in neither list and keeps the normal status.
    EXPECT_EQ(Area(23).fieldStatus, FieldStatus::Normal);
    EXPECT_TRUE(map.Night());
    EXPECT_EQ(map.FieldRestrictRemainSec(), 42);
    // The start data maps each monster to its area; both of them are in 11.
    EXPECT_TRUE(map.ExistMonster(11));
    EXPECT_FALSE(map.ExistMonster(3));
    // Asking for an unknown area gives null and does not create one.
    EXPECT_EQ(map.GetFieldInformation(77), nullptr);
}

TEST_F(SpectatorMapTest, RestrictionsUnlocksAndMonstersFollowTheActions)
{
    Apply({{"at", 36}, {"mf", {{"9", 5}, {"1", 5}, {"2", 5}}}});
    // The map in the action goes from monster to area, so three entries with the value 5 make
    // three monsters in area 5.
    EXPECT_EQ(Area(5).MonsterCount(), 3u);
    // A restriction that bans an area with a MAGE among others leaves only the MAGE there.
    Apply({{"at", 101},
           {"po", "1"},
           {"rf", {{"bf", {5}}, {"wf", {3}}, {"tl", 60}, {"rc", {{"5", 2}, {"3", 0}}}}}});
    EXPECT_EQ(Area(5).fieldStatus, FieldStatus::Ban);
    // Of monsters 9, 1 and 2 only 9 is left, the MAGE. The ban itself clears the others; no action
    // removes them one by one.
    EXPECT_EQ(Area(5).Monsters(), (std::vector<int32_t>{9}));
    EXPECT_EQ(Area(3).fieldStatus, FieldStatus::PreBan);
    EXPECT_TRUE(Area(3).isWillForever);
    EXPECT_TRUE(Context().MapInformation().Night());
    EXPECT_EQ(Context().MapInformation().FieldRestrictRemainSec(), 60);

    // An unlock returns every area to Normal, even with a restriction set, and leaves night and
    // the countdown as they were.
    Apply({{"at", 4},
           {"a", {{"unm", 11}}},
           {"po", "0"},
           {"rf", {{"bf", {1}}, {"wf", json::array()}, {"tl", 5}}}});
    // The unlock above carries a ban for area 1 as well. Going through every area shows that the
    // ban is ignored along with the earlier ones.
    for (const auto& [code, area] : Context().MapInformation().Areas())
        EXPECT_EQ(area.fieldStatus, FieldStatus::Normal) << code;
    EXPECT_TRUE(Context().MapInformation().Night());
    // Still 60 from the restriction, not the 5 sent with the unlock.
    EXPECT_EQ(Context().MapInformation().FieldRestrictRemainSec(), 60);

    // A monster present in two areas that moves is left only in the new one.
    Context().MapInformation().AddMonster(1, 7);
    // Monster 7 is put into two areas by hand, so that the move has more than one old place to
    // clear.
    Context().MapInformation().AddMonster(3, 7);
    Apply({{"at", 37}, {"a", {{"unm", 0}, {"mc", 7}}}, {"f", 11}});
    EXPECT_EQ(Area(1).MonsterCount(), 0u);
    EXPECT_EQ(Area(3).MonsterCount(), 0u);
    EXPECT_EQ(Area(11).Monsters(), (std::vector<int32_t>{7}));
    // A kill of a monster removes it everywhere.
    Apply({{"at", 8}, {"a", {{"unm", 11}}}, {"t", {{{"unm", 0}, {"mc", 7}}}}});
    EXPECT_FALSE(Context().MapInformation().ExistMonster(11));
}

TEST_F(SpectatorMapTest, TrapsAreCountedPerCodeAndTheAreaShowsTheHighestGradeLowestCode)
{
    // Places one item with the given code in area 3, as player 11.
    auto place = [](int32_t code) {
        Apply({{"at", 45}, {"a", {{"unm", 11}}}, {"f", 3}, {"po", std::to_string(code)}});
    };
    place(31007);
    // 0 is the answer for an area without a trap. The code was placed like the others, so the kind
    // of item decides whether it counts.
    EXPECT_EQ(Context().MapInformation().FindTrap(3), 0) << "a food item is no trap";
    place(61003);
    place(61001);
    // 61003 was placed first, so neither the order of arrival nor the higher code decides.
    EXPECT_EQ(Context().MapInformation().FindTrap(3), 61001) << "equal grades: the lowest code";
    place(61002);
    EXPECT_EQ(Context().MapInformation().FindTrap(3), 61002) << "the highest grade";
    // Area 3 now holds 61001 twice, and 61002 and 61003 once each.
    place(61001);

    // Two identical traps need two trap searches to go.
    auto search = [](int32_t code) {
        Apply({{"at", 11}, {"a", {{"unm", 11}}}, {"f", 3}, {"po", "TRAP"}, {"pt", std::to_string(code)}});
    };
    // With the highest grade gone, the choice falls back to the lowest code, 61001. The next
    // search takes one of its two and the area still shows it.
    search(61002);
    search(61001);
    EXPECT_EQ(Context().MapInformation().FindTrap(3), 61001);
    // The second 61001 goes, and 61003 shows at last.
    search(61001);
    EXPECT_EQ(Context().MapInformation().FindTrap(3), 61003);
    search(61003);
    EXPECT_EQ(Context().MapInformation().FindTrap(3), 0);
    // No 61003 is left to take away. The search is reported in the log, and the check below looks
    // for the code in that line.
    search(61003);
    EXPECT_NE(logs->Text().find("해당 트랩(61003)이 필드에 없다고 합니다."), std::string::npos);
    // A trap search in its numeric form with code 0, which names no trap. It only has to be
    // applied without trouble.
    Apply({{"at", 11}, {"a", {{"unm", 11}}}, {"f", 3}, {"po", "2"}, {"pt", "0"}});
    EXPECT_EQ(Context().MapInformation().FindTrap(77), 0) << "an unknown area shows no trap";
}

// ---- The log's records alone ----

TEST(BattleActionSetTest, ParametersTypesAndTheirKeys)
{
    // A parameter's text and the whole number it should read as.
    struct ParamCase
    {
        const char* text;
        int32_t number;
    };
    for (const ParamCase& c :
         {ParamCase{"12", 12}, ParamCase{" 7 ", 7}, ParamCase{"-3", -3}, ParamCase{"", 0}, ParamCase{"x1", 0},
          ParamCase{"1.5", 0}, ParamCase{"99999999999", 0}})
    {
        S::BattleActionSet set;
        set.subParam1 = c.text;
        // The whole text has to be a number that fits 32 bits; spaces around it are allowed.
        // 99999999999 is too large and gives 0, not the nearest limit, so a 0 can mean either a
        // sent zero or unreadable text.
        EXPECT_EQ(set.Param1(), c.number) << c.text;
    }
    S::BattleActionSet effect;
    effect.subParam1 = "6.5";
    // The fraction survives here, while Param1 turns text such as 1.5 into 0. The caller has to
    // pick the reader that suits the action.
    EXPECT_EQ(effect.Param1Float(), 6.5f);
    effect.subParam1 = "six";
    EXPECT_EQ(effect.Param1Float(), 0.0f);
    S::BattleActionSet search;
    // The result may come as a name in either case or as its number, and all three must read the
    // same.
    for (const char* text : {"TRAP", "trap", "2"})
    {
        search.subParam1 = text;
        EXPECT_EQ(search.SearchResult(), BattleSearchResultType::TRAP) << text;
    }

    using Sound = S::FieldSoundType;
    EXPECT_EQ(S::FieldSoundTypeExtension::GetLocalizationKey(Sound::NONE), "");
    EXPECT_EQ(S::FieldSoundTypeExtension::GetLocalizationKey(Sound::NOISY), "observer_log_010");
    EXPECT_EQ(S::FieldSoundTypeExtension::GetLocalizationKey(Sound::GUN), "observer_log_012");
    EXPECT_EQ(S::FieldSoundTypeExtension::GetSoundFXType(Sound::SCREAM), 95);
    EXPECT_EQ(S::FieldSoundTypeExtension::GetSoundFXType(Sound::GUN), 96);
    EXPECT_EQ(S::FieldSoundTypeExtension::GetSoundFXType(Sound::NONE), 0);

    int throughContext = 0;
    // Goes through every entry of the enum, so a new action type sent through the context changes
    // the total and has to be counted here on purpose.
    for (const auto& entry : engine::Enum<Type>::Entries())
        throughContext += S::BattleActionTypeExtension::ThroughContext(entry.value) ? 1 : 0;
    EXPECT_EQ(throughContext, 17);
    EXPECT_FALSE(S::BattleActionTypeExtension::ThroughContext(Type::GAME_END));
    EXPECT_TRUE(S::BattleActionTypeExtension::IsRival(Type::MONSTER_HIT));
    EXPECT_TRUE(S::BattleActionTypeExtension::IsFieldType(Type::TRAP_BOMB));

    // A missing list, unit or set reads as empty.
    const S::BattleActionSet bare = Action({{"at", 7}});
    EXPECT_FALSE(bare.myInfo.has_value());
    EXPECT_TRUE(bare.Targets().empty());
    S::RestrictInfoSet restrict =
        engine::json::ReadText<S::RestrictInfoSet>(R"({"bf": [4], "wf": []})").Value();
    // A missing count is not taken as 0. Otherwise every ban sent without counts would become
    // permanent.
    EXPECT_FALSE(restrict.IsForeverBan(4)) << "no count for the area";
    restrict.remainRestrictionCounts = engine::OrderedMap<int32_t, int32_t>{{4, 0}};
    EXPECT_TRUE(restrict.IsForeverBan(4));
    // The count of 0 is still set, but the area is no longer in a ban list. A permanent ban needs
    // both.
    restrict.banFieldList.reset();
    EXPECT_FALSE(restrict.IsForeverBan(4));
}

} // namespace
