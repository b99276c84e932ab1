/*
 * Drives a team match context through its update calls and checks both the state it keeps and the
 * events it raises. The fixture builds a start record with two players on each team, gives the
 * context a shared event bus and subscribes counters to that bus, so a test makes a call, reads
 * the team-mates and the map of known players back, then compares the counters. Known players and
 * team-mates are two separate stores, and many cases check which of them a call reaches. The tests
 * on TeamContextsTest build their own contexts instead, one of them through the global Ingame
 * instance, which it drops at the end.
 */
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "match/Ingame.h"
#include "match/state/IngameEventManager.h"
#include "match/state/TeamGameContext.h"
#include "match/state/TeamPlayerContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace
{

namespace M = Varnholt::Model;
using Result = TeamGameContext::TeamResult;

// Fields other than name, user number and team keep their defaults. Later checks lean on this:
// Corvo's health reads 0 in the map until something writes it.
M::EnemyInfomation Info(const std::string& nickname, int64_t userNumber, int32_t teamNumber)
{
    M::EnemyInfomation info;
    info.userNickname = nickname;
    info.userNumber = userNumber;
    info.teamNumber = teamNumber;
    return info;
}

// The level, weapon and slayer values are fixed so that a test can recognise them after they are
// copied into the map. No user number is set, so an update that consumes these records has to
// match them by nickname.
TeamPlayer Member(const std::string& nickname, float hp, float totalHp, int32_t fieldType)
{
    TeamPlayer member;
    member.nickName = nickname;
    member.hp = hp;
    member.totalHp = totalHp;
    member.fieldType = fieldType;
    member.level = 4;
    member.weaponType = 2;
    member.isSlayer = true;
    return member;
}

// "Ansel" (user 1) on the blue team with "Brisk" (2); "Corvo" (3) and "Dace" (4) are red.
class TeamGameContextTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        data.userNum = 1;
        data.userNick = "Ansel";
        // Team 2 is blue and team 1 is red, so with these scores the player's own score is 5 and
        // the other team's is 3.
        data.teamNumber = 2;
        data.scoreRed = 3;
        data.scoreBlue = 5;
        M::EnemyInfomation brisk = Info("Brisk", 2, 2);
        // These three values must turn up in Brisk's team-mate record as hp, totalHp and
        // fieldType.
        brisk.health = 40.0f;
        brisk.maxHealth = 100.0f;
        brisk.lastEncounteredFieldType = 7;
        data.allInformations = std::vector<M::EnemyInfomation>{Info("Ansel", 1, 2), brisk, Info("Corvo", 3, 1),
                                                                Info("Dace", 4, 1)};
        M::TeamInventory inventory;
        inventory.items.emplace_back(2);
        data.teamInventory = inventory;
        // The context is given a pointer to the fixture's data, so the data has to be filled
        // before this line and stay alive as long as the context.
        team = std::make_unique<TeamGameContext>(bus, &data);
        // The map of known players is filled entry by entry, the own player included, so that the
        // tests can look up all four.
        for (const auto& info : *data.allInformations)
            team->allEnemyInfomation.SetEnemyInfomation(&info);
        // Subscribing comes after construction, so the counters start from zero and show only what
        // a test's own calls raise.
        subscriptions.push_back(bus->OnUpdateAllTeamPlayers.Subscribe([this] { ++teamUpdates; }));
        subscriptions.push_back(bus->OnEnemyUpdated.Subscribe([this] { ++enemyUpdates; }));
    }
    // Dereferences the lookup without a check, so it may be asked only for a nickname that is in
    // the map. For a name that may be absent, the tests compare the result of Find with nullptr
    // instead.
    const M::EnemyInfomation& Known(const std::string& nickname)
    {
        return *team->allEnemyInfomation.enemyInfos().Find(nickname);
    }

    // Members are destroyed in reverse order: the subscriptions go first, while the counters they
    // write to still exist, then the context, and after it the data it points to.
    std::shared_ptr<IngameEventManager> bus = std::make_shared<IngameEventManager>();
    M::MyInfoData data;
    std::unique_ptr<TeamGameContext> team;
    int teamUpdates = 0;
    int enemyUpdates = 0;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(TeamGameContextTest, TheStartDataGivesTheTeamMatesScoresAndInventory)
{
    // Of the four players only Brisk counts: Ansel is on team 2 as well but is the player, and
    // Corvo and Dace are on team 1.
    ASSERT_EQ(team->GetTeamPlayers().size(), 1u);
    const TeamPlayer* brisk = team->GetTeamPlayer("Brisk");
    ASSERT_NE(brisk, nullptr);
    EXPECT_EQ(brisk->userNumber, 2);
    EXPECT_FLOAT_EQ(brisk->hp, 40.0f);
    EXPECT_FLOAT_EQ(brisk->totalHp, 100.0f);
    EXPECT_EQ(brisk->fieldType, 7);
    // The int64_t argument selects the lookup by user number, which has to reach the same object
    // as the lookup by nickname.
    EXPECT_EQ(team->GetTeamPlayer(int64_t{2}), brisk);
    EXPECT_FALSE(team->IsMyTeamPlayer("Ansel")) << "the player is never a team-mate";
    EXPECT_FALSE(team->IsMyTeamPlayer("Corvo"));
    EXPECT_EQ(team->getTeamPlayerInField(7).size(), 1u);
    EXPECT_TRUE(team->getTeamPlayerInField(8).empty());
    EXPECT_EQ(team->GetTeamInventory().size(), 1u);
    // With no winner set, Result gives PLAYING, whereas GetTeamResult for a given team gives DRAW
    // in the same situation.
    EXPECT_EQ(team->Result(), Result::PLAYING);
    EXPECT_EQ(team->GetOtherTeamNumber(), 1);
}

TEST_F(TeamGameContextTest, ScoresComeOwnTeamFirst)
{
    EXPECT_EQ(team->GetMyTeamScore(), 5);
    EXPECT_EQ(team->GetOtherTeamScore(), 3);
    // Starts empty, so the comparisons below also fail if no event arrives.
    std::optional<std::pair<int32_t, int32_t>> heard;
    auto subscription = bus->OnUpdateTeamScore.Subscribe([&](int32_t mine, int32_t other) { heard = {mine, other}; });
    // The arguments are red then blue, while the event carries own then other. For a blue player
    // (3, 5) is heard as {5, 3}, and (9, 1) as {1, 9}.
    team->UpdateTeamScore(3, 5);
    EXPECT_EQ(heard, (std::pair<int32_t, int32_t>{5, 3}));
    team->UpdateTeamScore(9, 1);
    EXPECT_EQ(heard, (std::pair<int32_t, int32_t>{1, 9}));
}

using TeamContextsTest = engine::EngineFixture;

TEST_F(TeamContextsTest, TheWinningTeamDecidesTheResult)
{
    struct Case
    {
        int32_t ownTeam;
        int32_t winner;
        Result expected;
    };
    // Winner numbers other than the two teams still have a meaning: 0 counts as a loss for the own
    // team, while 3 and -1 count as a draw.
    for (const Case& c : {Case{1, 1, Result::WIN}, Case{1, 2, Result::LOSE}, Case{1, 0, Result::LOSE},
                          Case{1, 3, Result::DRAW}, Case{1, -1, Result::DRAW}, Case{2, 2, Result::WIN}})
    {
        // Each case gets fresh data and a fresh context, so no earlier winner is left when the
        // state without a winner is checked. The data is declared first and therefore outlives the
        // context that points to it.
        M::MyInfoData data;
        data.teamNumber = c.ownTeam;
        TeamGameContext team(std::make_shared<IngameEventManager>(), &data);
        EXPECT_EQ(team.GetTeamResult(1), Result::DRAW) << "no winner yet";
        team.SetWinTeamNumber(c.winner);
        EXPECT_EQ(team.Result(), c.expected) << c.ownTeam << " won by " << c.winner;
        EXPECT_EQ(team.p_winTeamNumber(), c.winner);
    }
}

TEST_F(TeamGameContextTest, AStatusListUpdatesTeamMatesTheOwnHealthAndKnownPlayers)
{
    std::vector<std::tuple<float, float, float>> health;
    auto subscription = bus->OnUpdateCharacterHealth.Subscribe([&](float delta, float current, float max)
                                                                 { health.emplace_back(delta, current, max); });
    // One list mixes the four kinds of record: a team-mate, the player, a known opponent and a
    // nickname found nowhere.
    team->UpdateTeamPlayer(std::vector<TeamPlayer>{Member("Brisk", 10.0f, 90.0f, 9), Member("Ansel", 30.0f, 80.0f, 4),
                                                   Member("Corvo", 1.0f, 1.0f, 12), Member("Nobody", 1.0f, 1.0f, 1)});

    EXPECT_FLOAT_EQ(team->GetTeamPlayer("Brisk")->hp, 10.0f);
    EXPECT_EQ(team->GetTeamPlayer("Brisk")->fieldType, 9);
    // The own record raises the health event once, with 30 of 80 as current and maximum; the first
    // number, 50, is the gap between the two.
    EXPECT_EQ(health, (std::vector<std::tuple<float, float, float>>{{50.0f, 30.0f, 80.0f}}));
    // A known player of the other team takes the record's level, weapon, area and slayer flag.
    EXPECT_EQ(Known("Corvo").level, 4);
    EXPECT_EQ(Known("Corvo").weaponType, 2);
    EXPECT_EQ(Known("Corvo").lastEncounteredFieldType, 12);
    EXPECT_TRUE(Known("Corvo").isSlayer);
    EXPECT_FALSE(team->IsMyTeamPlayer("Nobody"));
    // The own record moved the health bar but made no team-mate.
    EXPECT_FALSE(team->IsMyTeamPlayer("Ansel"));
    EXPECT_EQ(team->GetTeamPlayers().size(), 1u);
    // Each event is raised once for the whole list, not once per record.
    EXPECT_EQ(teamUpdates, 1);
    EXPECT_EQ(enemyUpdates, 1);
}

TEST_F(TeamGameContextTest, EveryPlayersInformationTreatsTheTwoTeamsApart)
{
    // The two teams' records are merged differently. Brisk's replaces the whole map entry and also
    // moves the team-mate's hp, while Corvo's passes on kills, deaths, assists and the slayer
    // flag. The health of 5 set for Corvo is there to show that it is not taken over.
    M::EnemyInfomation brisk = Info("Brisk", 2, 2);
    brisk.health = 77.0f;
    brisk.userWatchword = "onward";
    M::EnemyInfomation corvo = Info("Corvo", 3, 1);
    corvo.characterKillCount = 4;
    corvo.deadCount = 1;
    corvo.assistKillCount = 2;
    corvo.isSlayer = true;
    corvo.health = 5.0f;
    // Eyre has no entry in the map, and the update must not create one.
    M::EnemyInfomation outsider = Info("Eyre", 9, 0);
    team->EnemyUpdatedTeam({brisk, corvo, outsider});

    EXPECT_FLOAT_EQ(team->GetTeamPlayer("Brisk")->hp, 77.0f);
    EXPECT_EQ(Known("Brisk").userWatchword, "onward") << "the own team's record replaces the map's";
    EXPECT_EQ(Known("Corvo").characterKillCount, 4);
    EXPECT_EQ(Known("Corvo").deadCount, 1);
    EXPECT_EQ(Known("Corvo").assistKillCount, 2);
    EXPECT_TRUE(Known("Corvo").isSlayer);
    EXPECT_FLOAT_EQ(Known("Corvo").health, 0.0f) << "the rest of the other team's entry is kept";
    EXPECT_EQ(team->allEnemyInfomation.enemyInfos().Find("Eyre"), nullptr);
    EXPECT_EQ(enemyUpdates, 1);
}

TEST_F(TeamGameContextTest, EquipmentReachesTheMapAndATeamMatesRecord)
{
    M::Equipments gear;
    gear.itemCount = 2;
    // Corvo is known but no team-mate, so the map entry changes and only the enemy event is
    // raised; the same call for Brisk raises the team event too.
    team->EnemyEquipmentsUpdated("Corvo", gear, 3, VeteranGrade::C);
    EXPECT_EQ(Known("Corvo").weaponType, 3);
    EXPECT_EQ(Known("Corvo").veteranGrade, VeteranGrade::C);
    EXPECT_EQ(teamUpdates, 0);

    team->EnemyEquipmentsUpdated("Brisk", gear, 5, VeteranGrade::B);
    EXPECT_EQ(team->GetTeamPlayer("Brisk")->weaponType, 5);
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(team->GetTeamPlayer("Brisk")->equipments.has_value());
    EXPECT_EQ(team->GetTeamPlayer("Brisk")->equipments->itemCount, 2);
    EXPECT_EQ(teamUpdates, 1);

    team->EnemyEquipmentsUpdated("Nobody", gear, 5, VeteranGrade::B);
    // The count of 2 comes from the calls for Corvo and Brisk; the one for Nobody adds nothing.
    EXPECT_EQ(enemyUpdates, 2) << "an unknown player changes nothing";
}

TEST_F(TeamGameContextTest, ASlayerNoticeGoesOutEvenForAnUnknownPlayer)
{
    std::vector<std::string> notices;
    auto subscription = bus->OnSendNotiMsg.Subscribe([&](std::string text) { notices.push_back(std::move(text)); });
    team->EnemySlayerUpdated("Dace", true, "Dace slays");
    EXPECT_TRUE(Known("Dace").isSlayer);
    // Unlike the equipment update, this one raises the enemy event for an unknown nickname as
    // well, so the count below is 2, and the notice text is passed on unchanged.
    team->EnemySlayerUpdated("Nobody", true, "Nobody slays");
    EXPECT_EQ(notices, (std::vector<std::string>{"Dace slays", "Nobody slays"}));
    EXPECT_EQ(enemyUpdates, 2);
    EXPECT_EQ(team->GetTeamNumber("Dace"), 1);
    // An unknown nickname gives team 0, which neither team uses.
    EXPECT_EQ(team->GetTeamNumber("Nobody"), 0);
}

TEST_F(TeamGameContextTest, TheOwnRecordReachesTheOwnEntry)
{
    M::FieldCharacter me;
    me.userNickname = "Ansel";
    me.isSlayer = true;
    me.characterKillCount = 6;
    me.assistKillCount = 1;
    me.deadCount = 2;
    // The level does not sit on the character itself but in its ability record, and has to be
    // carried from there into the own map entry.
    M::CharacterAbility ability;
    ability.level = 9;
    me.characterAbility = ability;
    team->UpdateMe(me);
    EXPECT_TRUE(Known("Ansel").isSlayer);
    EXPECT_EQ(Known("Ansel").characterKillCount, 6);
    EXPECT_EQ(Known("Ansel").assistKillCount, 1);
    EXPECT_EQ(Known("Ansel").deadCount, 2);
    EXPECT_EQ(Known("Ansel").level, 9);
    EXPECT_EQ(enemyUpdates, 1);

    // The entry is found by nickname. With a name that is not in the map the call ends without
    // raising an event, so the count stays at 1.
    me.userNickname = "Stranger";
    team->UpdateMe(me);
    EXPECT_EQ(enemyUpdates, 1) << "no entry, nothing raised";
}

TEST_F(TeamGameContextTest, TheInventoryIsReplacedWholeAndTheOwnBoxMadeWhenMissing)
{
    std::vector<size_t> sizes;
    auto subscription = bus->OnUpdateTeamInventory.Subscribe(
        [&](const std::vector<M::TeamInvenBox>& items) { sizes.push_back(items.size()); });
    // The box from the start data is replaced, not added to: the event carries 2 boxes, not 3.
    team->UpdateTeamInventory({M::TeamInvenBox(2), M::TeamInvenBox(3)});
    EXPECT_EQ(sizes, (std::vector<size_t>{2}));
    // Although it reads like a query, this call changes the inventory. No box belongs to user 1
    // yet, so one is appended and the size goes from 2 to 3.
    EXPECT_TRUE(team->IsAddableTeamItem(15001));
    ASSERT_EQ(team->GetTeamInventory().size(), 3u);
    EXPECT_EQ(team->GetTeamInventory().back().userNum, 1);
}

TEST_F(TeamContextsTest, TheStartRecordSaysWhetherThePlayerIsDownAndARejoinReachesTheTeamContext)
{
    M::MyInfoData data;
    // The mode makes Init build the team variants of the player and game contexts, which the two
    // casts below depend on.
    data.mode = static_cast<int32_t>(PlayMode::TEAM);
    data.userNick = "Ansel";
    data.allInformations = std::vector<M::EnemyInfomation>{Info("Ansel", 1, 1)};
    M::FieldCharacter me;
    me.userNickname = "Ansel";
    me.isDead = true;
    data.fieldCharacter = me;
    Ingame::Init(data);
    auto* player = dynamic_cast<TeamPlayerContext*>(&Ingame::inst->player());
    auto* team = Ingame::inst->game().Casting<TeamGameContext>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(player->p_isDead());
    player->SetDead(false);
    EXPECT_FALSE(player->p_isDead());

    // The rejoin writes to an existing entry, so the own player has to be in the map before Update
    // is called.
    team->allEnemyInfomation.SetEnemyInfomation(&data.allInformations->front());
    data.fieldCharacter->characterKillCount = 3;
    // The same team pointer is read after this call, so a rejoin must update the context in place
    // rather than build another.
    Ingame::inst->Update(data);
    EXPECT_EQ(team->allEnemyInfomation.enemyInfos().Find("Ansel")->characterKillCount, 3);
    // The instance is global and would otherwise live on into later tests.
    Ingame::inst.reset();
}

TEST_F(TeamGameContextTest, ATeamMatchIsNeverAtNightAndPlaysTheTeamMap)
{
    // Set before a second context is built, because the fixture's own context was constructed from
    // the earlier data. The flag stays true through the rejoin below, so both checks show that it
    // is overruled.
    data.isNight = true;
    TeamGameContext fresh(bus, &data);
    EXPECT_FALSE(fresh.IsNight());
    EXPECT_EQ(fresh.GetMapType(), MapType::ROVEV);
    EXPECT_EQ(fresh.GetReopenFieldStep(), 4);
    // A rejoin reads the match again the team's way and keeps the team.
    fresh.Update(data);
    EXPECT_FALSE(fresh.IsNight());
    EXPECT_EQ(fresh.GetMapType(), MapType::ROVEV);
    EXPECT_NE(fresh.GetTeamPlayer("Brisk"), nullptr);
    EXPECT_EQ(fresh.GetTeamNumber(), 2);
}

TEST_F(TeamGameContextTest, ATeamMatesRecordChangesOnlyForATeamMate)
{
    M::EnemyInfomation brisk = Info("Brisk", 2, 2);
    brisk.health = 12.0f;
    brisk.exp = 30.0f;
    brisk.activeCharacterSkinType = 1101;
    brisk.level = 7;
    // This overload takes one match record instead of a list of team records. It copies health,
    // experience and skin for a team-mate, but leaves the level of 7 behind.
    team->UpdateTeamPlayer(brisk);
    const TeamPlayer* member = team->GetTeamPlayer("Brisk");
    EXPECT_FLOAT_EQ(member->hp, 12.0f);
    EXPECT_FLOAT_EQ(member->exp, 30.0f);
    EXPECT_EQ(member->activeSkinType, 1101);
    EXPECT_EQ(member->level, 0) << "the team record takes no level from the match's list";
    EXPECT_EQ(teamUpdates, 1);

    // Neither an opponent nor the player is a team-mate, so both calls leave the list alone and
    // raise nothing.
    team->UpdateTeamPlayer(Info("Corvo", 3, 1));
    team->UpdateTeamPlayer(Info("Ansel", 1, 2));
    EXPECT_FALSE(team->IsMyTeamPlayer("Corvo"));
    EXPECT_FALSE(team->IsMyTeamPlayer("Ansel"));
    EXPECT_EQ(teamUpdates, 1);
}

TEST_F(TeamGameContextTest, ATeamMatesEquipmentFollowsEvenWhenTheListLostThem)
{
    // Removes Brisk from the known players only; the team-mate record is kept separately and
    // stays. The update must still reach that record and raise the team event, without the enemy
    // event and without filing a new map entry.
    team->allEnemyInfomation.enemyInfomations.Erase("Brisk");
    M::Equipments gear;
    gear.itemCount = 1;
    team->EnemyEquipmentsUpdated("Brisk", gear, 4, VeteranGrade::A);
    EXPECT_EQ(team->GetTeamPlayer("Brisk")->weaponType, 4);
    EXPECT_EQ(team->GetTeamPlayer("Brisk")->veteranGrade, VeteranGrade::A);
    EXPECT_EQ(teamUpdates, 1);
    EXPECT_EQ(enemyUpdates, 0);
    EXPECT_EQ(team->allEnemyInfomation.enemyInfos().Find("Brisk"), nullptr) << "nobody is filed for it";
}

TEST_F(TeamGameContextTest, EachTeamReadsTheResultFromItsOwnSide)
{
    // Winner 0 is a loss for both sides at once, and 3 and -1 are a draw for both. Result must
    // agree with the blue column throughout.
    const struct Case
    {
        int32_t winner;
        Result red;
        Result blue;
    } cases[] = {
        {1, Result::WIN, Result::LOSE}, {2, Result::LOSE, Result::WIN}, {0, Result::LOSE, Result::LOSE},
        {3, Result::DRAW, Result::DRAW}, {-1, Result::DRAW, Result::DRAW},
    };
    for (const Case& c : cases)
    {
        team->SetWinTeamNumber(c.winner);
        EXPECT_EQ(team->GetTeamResult(1), c.red) << c.winner;
        EXPECT_EQ(team->GetTeamResult(2), c.blue) << c.winner;
        EXPECT_EQ(team->Result(), c.blue) << "the player is blue";
    }
}

TEST_F(TeamGameContextTest, TheOwnBoxTakesAnotherCodeOrTheSameWhileItsStackHasRoom)
{
    constexpr int32_t kBandage = 41001;
    constexpr int32_t kFlare = 41002;
    // Only the bandage is in the table, with a stack limit of 3. The flare has no row, yet it can
    // be added because its code differs from the one held.
    ItemDB::Model items;
    ItemData bandage;
    bandage.code = kBandage;
    bandage.maxInventorOverlapQty = 3;
    items.items.push_back(bandage);
    GameDB::item = std::make_shared<const ItemDB>(std::move(items));

    // Builds the box of user 1 with a number of bandages in it.
    const auto box = [](int32_t quantity)
    {
        M::TeamInvenBox own(1);
        own.itemCode = kBandage;
        M::FieldItem held;
        held.item = kBandage;
        held.quantity = quantity;
        own.fieldItem = held;
        return own;
    };
    // The same code fits only below the limit: with 3 of 3 held it is refused, with 2 there is
    // room for one more.
    const struct Case
    {
        int32_t quantity;
        int32_t code;
        bool addable;
    } cases[] = {
        {3, kBandage, false}, {3, kFlare, true}, {2, kBandage, true}, {2, kFlare, true},
    };
    for (const Case& c : cases)
    {
        team->UpdateTeamInventory({M::TeamInvenBox(2), box(c.quantity)});
        EXPECT_EQ(team->IsAddableTeamItem(c.code), c.addable) << c.quantity << " held, code " << c.code;
        // The own box already exists here, so the query adds none and the size stays at 2.
        EXPECT_EQ(team->GetTeamInventory().size(), 2u) << "the own box was there";
    }
    // The tables are static and shared between tests, so they are emptied again.
    GameDB::Clear();
}

} // namespace
