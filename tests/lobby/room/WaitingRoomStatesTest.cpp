// The waiting room's states as the match start drives them: the countdowns of a room and of a
// queued match, the hand-over to the match or observer scene, the notices, the roster changes and
// the ready items used at the countdown.
#include "../../match/session/MatchStartFixture.h"
#include "model/state/ClientGoods.h"

#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "engine/ui/UILabel.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/state/QeInvenManager.h"
#include "services/QeGameManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Sets p_waitRoomStatus and follows what the state starts: texts, hidden blocks, used items and,
// at the end of a countdown, the load of the next scene. Time moves only when a test steps the
// clock, so durations are measured by adding up the steps. Tests that are not about the end of a
// countdown stop the room's routines before it gets there.
class WaitingRoomStates : public match_test::MatchStartFixture
{
protected:
    void SetUp() override
    {
        MatchStartFixture::SetUp();
        EnterLobby();
    }
    void TearDown() override
    {
        // The product table is static and one test fills it, so it is emptied here to keep it from
        // reaching the next test.
        GameDB::Clear();
        MatchStartFixture::TearDown();
    }
    static M::Character Player(int64_t userNum, const std::string& nickname, int32_t team = 0)
    {
        M::Character character;
        character.userNum = userNum;
        character.userNickname = nickname;
        character.teamNumber = team;
        return character;
    }
    // Fills the roster with empty perk, title and card tables, for tests in which the players
    // alone matter.
    static void Fill(QeUIL_GameWaiting& room, std::vector<M::Character> characters)
    {
        room.SetData_UserList(characters, 0, {}, {}, {});
    }
};

TEST_F(WaitingRoomStates, ARoomCountsThreeSecondsDownAndThenLoadsTheMatchScene)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    room->p_waitRoomStatus(QeE_STATE::WAIT);
    room->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
    EXPECT_FALSE(room->p_isRoomInfoShown());
    EXPECT_FALSE(room->p_isCloseButtonShown());
    EXPECT_TRUE(room->p_isStateLineShown());
    EXPECT_FALSE(room->IsPossibleLeft());

    // The room lives until the scene change takes it, in the frame the countdown ends.
    const engine::Ref<QeUIL_GameWaiting> held(room);
    // Collects a text only when it differs from the last one, so a second that spans a hundred
    // frames leaves one entry.
    std::vector<std::string> shown;
    double started = -1.0;
    // At most 400 steps of 0.01 s, or 4 s, which ends the loop even if the countdown does not. The
    // held reference turns false once the room is gone, so no text is read from a destroyed room.
    for (int frame = 0; frame < 400 && held; ++frame)
    {
        if (shown.empty() || shown.back() != held->p_stateText())
            shown.push_back(held->p_stateText());
        Step(0.01);
        // The step has already run and frame counts from 0, hence the added one: if the mode turns
        // to PLAYING in frame 299, the time is 300 * 0.01 = 3.0 s.
        if (started < 0.0 && QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYING)
            started = (frame + 1) * 0.01;
    }
    // Gives the scene change its frames to finish before the loaded scene is checked.
    RunFrames(2);
    EXPECT_NEAR(started, 3.0, 0.03) << "three seconds after the countdown began";
    // The count goes 3, 2, 1 and the match starts without a 0 being shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"게임이 시작됩니다... 3", "게임이 시작됩니다... 2",
                                               "게임이 시작됩니다... 1"}));
    EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::Ingame));
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);
}

TEST_F(WaitingRoomStates, AQueuedMatchShowsItsPlayersOneByOneThenCountsEightSecondsDown)
{
    OpenWaitingRoom(PlayMode::NORMAL);
    QeUIL_GameWaiting* room = Waiting();
    Fill(*room, {Player(1, "Bram"), Player(2, "Ilse"), Player(kMe, "Wren")});
    room->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
    EXPECT_FALSE(room->p_isChatShown());
    EXPECT_FALSE(room->p_isRoomButtonsShown()) << "invite, add-AI and start hide in a normal queue";
    EXPECT_TRUE(room->p_isArriving());

    // Three players at 0.2 s, then the part's seven empty cards at 0.1 s: the count starts at 1.3 s.
    double elapsed = 0.0;
    // Steps of 2 ms keep the error well below the 0.1 s of a single empty card. The 5 s limit ends
    // the loop if the arrival does not.
    while (room->p_isArriving() && elapsed < 5.0)
    {
        Step(0.002);
        elapsed += 0.002;
    }
    EXPECT_NEAR(elapsed, 1.3, 0.03);
    // The count is at its full 8 as soon as the arrival ends; no part of the eight seconds runs
    // while the cards are appearing.
    EXPECT_EQ(room->p_countDown(), 8);
    EXPECT_EQ(room->p_stateText(), "게임이 시작됩니다... 8");
    const double countdownStart = elapsed;
    // From here on the loop watches the loaded scene and not the room, because the room goes away
    // with the lobby.
    while (IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene) && elapsed < 20.0)
    {
        Step(0.01);
        elapsed += 0.01;
    }
    EXPECT_NEAR(elapsed - countdownStart, 8.0, 0.05);
    EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::Ingame));
}

TEST_F(WaitingRoomStates, TheQueueModesHideWhatTheirCountdownHides)
{
    struct Case
    {
        PlayMode mode;
        bool buttonsShown;
        bool leagueShown;
    };
    // The tournament is the mirror image of the other two: it keeps the room buttons and hides the
    // average league.
    const Case cases[] = {{PlayMode::NORMAL, false, true}, {PlayMode::RANK, false, true},
                          {PlayMode::TOURNURMENT, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Enum<PlayMode>::Name(c.mode));
        EnterLobby();
        OpenWaitingRoom(c.mode);
        QeUIL_GameWaiting* room = Waiting();
        room->SetAvgLeague(M::League::RABBIT5);
        // The league line has to be visible before the countdown, or finding it hidden afterwards
        // would prove nothing.
        ASSERT_TRUE(room->p_isAvgLeagueShown());
        room->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
        EXPECT_EQ(room->p_isRoomButtonsShown(), c.buttonsShown);
        EXPECT_EQ(room->p_isAvgLeagueShown(), c.leagueShown);
        EXPECT_FALSE(room->p_isChatShown());
        room->StopAllRoutines();
    }
}

TEST_F(WaitingRoomStates, TheStartLoadsTheObserverSceneOnlyForTheObservingHost)
{
    struct Case
    {
        const char* name;
        bool observed;
        int64_t hostNum;
        QeE_GAMESCENE_TYPE loaded;
    };
    // Both conditions are needed. Being in an observed room is not enough when the host is user
    // 77, and being the owner is not enough when the room is not observed.
    const Case cases[] = {
        {"observing host", true, kMe, QeE_GAMESCENE_TYPE::Observer},
        {"player of an observed room", true, 77, QeE_GAMESCENE_TYPE::Ingame},
        {"owner of a plain room", false, kMe, QeE_GAMESCENE_TYPE::Ingame},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterLobby();
        OpenWaitingRoom(PlayMode::HIDDEN);
        QeUIL_GameWaiting* room = Waiting();
        if (c.observed)
            room->SetObserver(true, "Host", c.hostNum);
        else
            room->SetOwner(true, "Wren", c.hostNum);
        // START is set directly, without a countdown, and the scene is loaded in the frame that
        // follows.
        room->p_waitRoomStatus(QeE_STATE::START);
        Step(0.0);
        EXPECT_TRUE(IsLoaded(c.loaded));
    }
}

TEST_F(WaitingRoomStates, WaitAndExitBanDifferBetweenARoomAndAQueue)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    room->SetAvgLeague(M::League::RABBIT5);
    room->p_waitRoomStatus(QeE_STATE::WAIT);
    // A start time of zero or more means that waiting has begun; a negative one, as the queue
    // below has, means none was taken.
    EXPECT_GE(room->p_waitStartTime(), 0.0);
    EXPECT_FALSE(room->p_isAvgLeagueShown());
    room->p_waitRoomStatus(QeE_STATE::EXIT_BAN);
    EXPECT_EQ(room->p_stateText(), "곧 게임이 시작됩니다. 조금만 기다려주세요");
    EXPECT_FALSE(room->p_isStateLineShown()) << "the text is written; the hidden line stays hidden";
    EXPECT_FALSE(room->IsPossibleLeft());

    EnterLobby();
    OpenWaitingRoom(PlayMode::NORMAL);
    // Fetched again because the lobby was entered anew and the earlier pointer belongs to the
    // previous room.
    room = Waiting();
    room->SetAvgLeague(M::League::RABBIT5);
    room->p_waitRoomStatus(QeE_STATE::WAIT);
    EXPECT_LT(room->p_waitStartTime(), 0.0) << "a queue takes no wait start";
    // The same WAIT that hides the average league in a private room leaves it visible in a queue.
    EXPECT_TRUE(room->p_isAvgLeagueShown());
    room->p_waitRoomStatus(QeE_STATE::EXIT_BAN);
    // A queue writes no notice for EXIT_BAN, so the text stays empty.
    EXPECT_EQ(room->p_stateText(), "");
}

TEST_F(WaitingRoomStates, JoinsAndLeavesChangeTheRosterAndTheTablesKeepTheLeaver)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    Fill(*room, {Player(kMe, "Wren")});
    room->JoinUser(Player(7, "Bram"), {3, 4}, 12, 0);
    // The repeated join differs in two ways: it brings no perks, so {3, 4} stays, and it brings
    // title 13, which replaces 12.
    room->JoinUser(Player(7, "Bram"), {}, 13, 0);
    ASSERT_EQ(room->p_joinedUserCharacters().size(), 2u) << "a repeated join does not list the player twice";
    EXPECT_EQ(*room->p_perkDic().Find(7), (std::vector<int32_t>{3, 4})) << "no perks given: the entry stays";
    EXPECT_EQ(*room->p_titleDic().Find(7), 13);
    // Items count from 0, so Item_1 is the second card, the one Bram gets after Wren. The pointer
    // stays usable after he leaves, because the card is hidden and its name cleared, not
    // destroyed.
    engine::SceneObject* card = room->p_partNormal()->Owner()->FindDescendant("Item_1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->FindDescendant("Label_UserName")->GetComponent<engine::ui::UILabel>()->Text(), "Bram");

    room->DeleteLastLeftUser(Player(7, "Bram"));
    ASSERT_EQ(room->p_joinedUserCharacters().size(), 1u);
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(card->FindDescendant("Label_UserName")->GetComponent<engine::ui::UILabel>()->Text(), "");
    // Leaving takes the player off the list but not out of the perk table.
    EXPECT_NE(room->p_perkDic().Find(7), nullptr);
    // A leave of someone not in the room changes nothing.
    room->DeleteLastLeftUser(Player(99, "Nobody"));
    EXPECT_EQ(room->p_joinedUserCharacters().size(), 1u);
}

TEST_F(WaitingRoomStates, TheCountdownUsesTheReadyItemsButNoSupplyBoxInAHerbivoreLeague)
{
    auto products = std::make_shared<ProductDB>();
    auto product = [](const char* id, M::GoodsType type, const char* subType)
    {
        M::Product row;
        row.productId = id;
        row.goods = M::Goods(type, subType, 1);
        return row;
    };
    products->products = {product("booster-exp", M::GoodsType::BOOSTER, "EXP"),
                          product("booster-gold", M::GoodsType::BOOSTER, "GOLD"),
                          product("supply-small", M::GoodsType::SUPPLY_BOX, "SMALL")};
    GameDB::product = products;
    struct Case
    {
        M::League league;
        int32_t supplyLeft;
    };
    // Both rows own two supply boxes. MOUSE5 is a herbivore league and keeps 2; DRAGON1 is not, so
    // one is used and 1 is left.
    for (const Case c : {Case{M::League::MOUSE5, 2}, Case{M::League::DRAGON1, 1}})
    {
        SCOPED_TRACE(engine::Enum<M::League>::Name(c.league));
        QePlayerInfo& info = QePlayerInfo::Instance();
        // Works on a copy of the user with the row's league and initializes the player info with
        // it, so each row starts from its own record.
        auto user = std::make_shared<M::User>(*info.p_user());
        user->league = c.league;
        info.Initialize({}, user);
        // A reference to the live list, taken after Initialize, so the amounts read below are the
        // ones the countdown has changed. Assigning to it resets the stock for each row.
        auto& owned = info.p_invenManager()->GetInvenGoodsList();
        owned = {M::ClientGoods::MakeInvenGoods(M::GoodsType::BOOSTER, "EXP", 3), M::ClientGoods::MakeInvenGoods(M::GoodsType::BOOSTER, "GOLD", 0),
                 M::ClientGoods::MakeInvenGoods(M::GoodsType::SUPPLY_BOX, "SMALL", 2)};
        // The last id has no row in the product table. It must be passed over without disturbing
        // the two boosters before it.
        info.p_BoosterIdList = std::vector<std::string>{"booster-exp", "booster-gold", "no-such-product"};
        info.p_SupplyIdList = std::vector<std::string>{"supply-small"};
        OpenWaitingRoom(PlayMode::HIDDEN);
        Waiting()->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
        // One of the three is used when the state is set; no time has to pass for it.
        EXPECT_EQ(owned[0].amount, 2);
        EXPECT_EQ(owned[1].amount, 0) << "an item at 0 stays at 0";
        EXPECT_EQ(owned[2].amount, c.supplyLeft);
        // The items are already used, so the countdown is stopped before it can load the match
        // scene.
        Waiting()->StopAllRoutines();
    }
}

} // namespace
