/*
 * Checks the context's roster of players: how it is filled at the start, how later records and
 * skins change it, and how it is asked by name or area. The start list test builds contexts on a
 * bus of its own, because Ingame::Init fills the roster before it returns and a handler attached
 * afterwards would miss that. The other tests go through Init and Game(). Counts of OnEnemyUpdated
 * show which changes are announced, and the last two tests compare solo modes with team modes,
 * where the context is a TeamGameContext.
 */
#include "GameContextFixture.h"
#include "match/state/TeamGameContext.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

class GameContextEnemiesTest : public match_test::GameContextFixture
{
};

TEST_F(GameContextEnemiesTest, TheStartListIsFiledBareFirstThenInFull)
{
    M::MyInfoData data = Solo();
    M::EnemyInfomation ash = Enemy("Ash", 4);
    ash.activeCharacterSkinType = 1201;
    ash.lastEncounteredFieldType = 2;
    data.allInformations = std::vector<M::EnemyInfomation>{ash, Enemy("Bo", 5, true)};

    // What the lists would show at each enemy update.
    struct Seen
    {
        // Values are copied at each update because the same records are filled in full afterwards.
        int32_t ashLevel;
        int32_t ashSkin;
        bool hasBo;
        bool boDead;
    };
    auto bus = std::make_shared<IngameEventManager>();
    // No start data is passed, so the roster stays empty until InitAllEnemy and the handler sees
    // its whole course.
    GameContext game(bus, nullptr);
    std::vector<Seen> seen;
    auto token = bus->OnEnemyUpdated.Subscribe(
        [&]
        {
            const M::EnemyInfomation* a = game.allEnemyInfomation.enemyInfos().Find("Ash");
            // Bo may be absent without a crash, so that a late listing shows up as hasBo false.
            const M::EnemyInfomation* b = game.allEnemyInfomation.enemyInfos().Find("Bo");
            seen.push_back({a->level, a->activeCharacterSkinType, b != nullptr, b != nullptr && b->Dead});
        });
    game.InitAllEnemy(data);

    ASSERT_EQ(seen.size(), 3u) << "one update for the bare records, one per full record";
    EXPECT_EQ(seen[0].ashLevel, 0);
    EXPECT_EQ(seen[0].ashSkin, 0);
    EXPECT_TRUE(seen[0].hasBo) << "every player is listed from the first update";
    EXPECT_TRUE(seen[0].boDead);
    // The second update is Ash's full record, replacing the bare level and skin of 0.
    EXPECT_EQ(seen[1].ashLevel, 4);
    EXPECT_EQ(seen[1].ashSkin, 1201);
    EXPECT_EQ(game.GetEnemyInfomation("Ash")->lastEncounteredFieldType, 2);
    EXPECT_TRUE(game.GetEnemyInfomation("Bo")->Dead);

    // Without a list nothing is filed and nothing raised.
    seen.clear();
    // The same bus is used, so any event from this context would still land in `seen`.
    GameContext empty(bus, nullptr);
    for (const auto& list :
         {std::optional<std::vector<M::EnemyInfomation>>{},
          std::optional<std::vector<M::EnemyInfomation>>{std::vector<M::EnemyInfomation>{}}})
    {
        data.allInformations = list;
        empty.InitAllEnemy(data);
    }
    EXPECT_TRUE(empty.allEnemyInfomation.enemyInfos().Empty());
    EXPECT_TRUE(seen.empty());
}

TEST_F(GameContextEnemiesTest, ListsOfRecordsRaiseOnceAndLookupsAnswerForKnownNamesOnly)
{
    Ingame::Init(Solo());
    int32_t updates = 0;
    auto token = Bus().OnEnemyUpdated.Subscribe([&] { ++updates; });

    M::EnemyInfomation ash = Enemy("Ash", 4);
    ash.mute = true;
    ash.lastEncounteredFieldType = 2;
    M::EnemyInfomation cy = Enemy("Cy", 2);
    cy.lastEncounteredFieldType = 2;
    M::EnemyInfomation bo = Enemy("Bo", 3, true);
    bo.lastEncounteredFieldType = 2;
    Game().EnemyUpdated(std::vector<M::EnemyInfomation>{ash, cy, bo});
    EXPECT_EQ(updates, 1);
    // An empty list still counts as an update: the call raises one event for no records just as it
    // did for three.
    Game().EnemyUpdated(std::vector<M::EnemyInfomation>{});
    EXPECT_EQ(updates, 2);

    const struct Case
    {
        const char* name;
        bool mute;
    } mutes[] = {{"Ash", true}, {"Cy", false}, {"Nobody", false}, {"", false}};
    for (const Case& c : mutes)
        EXPECT_EQ(Game().IsEnemyMute(c.name), c.mute) << c.name;

    // The living players last met in the area; none for an area nobody was met in.
    const auto inTwo = Game().GetEnemyInfosInField(2);
    ASSERT_TRUE(inTwo.has_value());
    // Three were met in area 2, but Bo is dead and drops out.
    ASSERT_EQ(inTwo->size(), 2u);
    EXPECT_EQ((*inTwo)[0]->userNickname, "Ash");
    EXPECT_EQ((*inTwo)[1]->userNickname, "Cy");
    // nullopt, not an empty list, tells a caller that nobody is there.
    EXPECT_FALSE(Game().GetEnemyInfosInField(11).has_value());
}

TEST_F(GameContextEnemiesTest, SkinsOfThePlayersAndNeverTheOwn)
{
    M::MyInfoData data = Solo();
    M::EnemyInfomation me = Enemy("Me", 3);
    // A real skin is filed for the own player, so the 0 below can come only from the rule that
    // leaves the own record out.
    me.activeCharacterSkinType = 1101;
    data.allInformations = std::vector<M::EnemyInfomation>{me, Enemy("Ash", 4)};
    Ingame::Init(data);
    int32_t updates = 0;
    auto token = Bus().OnEnemyUpdated.Subscribe([&] { ++updates; });

    EXPECT_EQ(Game().GetEnemySkinType("Me"), 0) << "the own record is no enemy's look";
    Game().SetEnemySkinType("Ash", 1202);
    EXPECT_EQ(Game().GetEnemySkinType("Ash"), 1202);
    EXPECT_EQ(Game().GetEnemyInfomation("Ash")->level, 4) << "the rest of a known record stays";

    // A player not met yet is filed bare, alive and met now, with that skin.
    EXPECT_EQ(Game().GetEnemySkinType("Dax"), 0);
    Game().SetEnemySkinType("Dax", 1303);
    const M::EnemyInfomation* dax = Game().GetEnemyInfomation("Dax");
    ASSERT_NE(dax, nullptr);
    EXPECT_EQ(dax->activeCharacterSkinType, 1303);
    EXPECT_FALSE(dax->Dead);
    EXPECT_EQ(dax->level, 0);
    EXPECT_TRUE(dax->lastEncounteredAt.has_value());
    // Me, Ash and Dax: filing a bare record as alive raises the count from 2 to 3.
    EXPECT_EQ(Game().GetAliveCount(), 3);

    // No name files nothing, so the survivors' count stays right.
    Game().SetEnemySkinType("", 1404);
    EXPECT_EQ(Game().GetEnemyInfomation(""), nullptr);
    // The roster is searched directly too, since a lookup that refuses empty names would hide a
    // record filed under one.
    EXPECT_TRUE(Game().allEnemyInfomation.enemyInfos().Find("") == nullptr);
    EXPECT_EQ(Game().GetAliveCount(), 3);
    EXPECT_EQ(updates, 0) << "skins change no list";
}

TEST_F(GameContextEnemiesTest, CastingReachesTheTeamContextOnlyInTeamMatches)
{
    const struct Case
    {
        PlayMode mode;
        bool team;
    } cases[] = {{PlayMode::NORMAL, false},
                 {PlayMode::RANK, false},
                 {PlayMode::TEAM, true},
                 {PlayMode::TEAM_PRIVATE, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Cleared before each Init so that a warning from a solo case cannot satisfy or spoil the
        // check in a later case.
        logs->Clear();
        Ingame::Init(Data(c.mode));
        const GameContext& game = Game();
        EXPECT_EQ(Game().Casting<TeamGameContext>() != nullptr, c.team);
        EXPECT_EQ(game.Casting<TeamGameContext>() != nullptr, c.team);
        EXPECT_EQ(logs->Contains(engine::LogLevel::Warning, "Casting Context FAILED :: TeamGameContext"),
                  !c.team);
        EXPECT_NE(Game().Casting<GameContext>(), nullptr);
    }
}

TEST_F(GameContextEnemiesTest, TheOwnRecordReachesTheListsOnlyThroughTheTeamContext)
{
    const auto data = [](PlayMode mode)
    {
        M::MyInfoData start = Data(mode);
        start.userNick = "Me";
        start.fieldCharacter.emplace();
        start.fieldCharacter->userNickname = "Me";
        start.allInformations = std::vector<M::EnemyInfomation>{Enemy("Me", 1)};
        return start;
    };
    M::FieldCharacter me;
    me.userNickname = "Me";
    me.characterKillCount = 5;
    for (PlayMode mode : {PlayMode::NORMAL, PlayMode::TEAM})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        Ingame::Init(data(mode));
        int32_t updates = 0;
        auto token = Bus().OnEnemyUpdated.Subscribe([&] { ++updates; });
        // Calling through the base type leaves the outcome to the context that Init built for the
        // mode.
        GameContext& game = Game();
        game.UpdateMe(me);
        const bool team = mode == PlayMode::TEAM;
        // The own record was filed with zero kills; a team match copies the 5 into it and
        // announces that once, a solo match leaves it alone.
        EXPECT_EQ(Game().GetEnemyInfomation("Me")->characterKillCount, team ? 5 : 0);
        EXPECT_EQ(updates, team ? 1 : 0);
    }
}

} // namespace
