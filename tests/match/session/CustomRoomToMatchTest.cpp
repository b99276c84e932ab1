// A custom room end to end against the test server's match socket: entry, players joining,
// chatting and leaving in the waiting room, the owner's start with "startGame" and its countdown
// into the match scene, and "readyGame" starting the HUD once the intro has played.
#include "MatchRoadFixture.h"

#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/IntroEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "model/records/Character.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

class CustomRoomToMatch : public match_test::MatchRoadFixture
{
protected:
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        server->Control("POST", "game/room", json::object());
        UseScenario("room-custom.json");
        EnterLobby();
    }
};

TEST_F(CustomRoomToMatch, ARoomGoesFromEntryThroughJoinsAndChatIntoTheMatchAndReadyGameStartsTheHud)
{
    // Entry: the waiting room opens with the owner, then two join, one chats and one leaves.
    const engine::Ref<Ingame_Socket> socket(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Room"));
    ASSERT_TRUE(socket);
    ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(M::BattleOptionParam{}, PlayMode::HIDDEN));
    QeUIL_GameWaiting* room = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            room = Waiting();
            return room != nullptr && room->p_waitRoomStatus() == QeE_STATE::WAIT && socket &&
                   socket->p_notification() != nullptr && !room->p_chatLines().empty() &&
                   room->p_joinedUserCharacters().size() == 2;
        }));
    EXPECT_EQ(room->p_joinedUserCharacters()[0]->userNickname, "Wren");
    EXPECT_EQ(room->p_joinedUserCharacters()[1]->userNickname, "Bram");
    ASSERT_NE(room->p_perkDic().Find(room->p_joinedUserCharacters()[1]->userNum), nullptr);
    EXPECT_EQ(*room->p_perkDic().Find(room->p_joinedUserCharacters()[1]->userNum), (std::vector<int32_t>{3, 4}));
    // The cards follow the roster: Wren and Bram shown, Ilse's card hidden again after her leave.
    const auto& cells = room->p_partNormal()->p_joinedUserItems();
    ASSERT_GE(cells.size(), 3u);
    EXPECT_TRUE(cells[0]->Owner()->ActiveSelf());
    EXPECT_TRUE(cells[1]->Owner()->ActiveSelf());
    EXPECT_EQ(cells[1]->p_character().userNickname, "Bram");
    EXPECT_FALSE(cells[2]->Owner()->ActiveSelf());
    ASSERT_EQ(room->p_chatLines().size(), 1u);
    EXPECT_EQ(room->p_chatLines()[0].nickname, "Bram");
    EXPECT_EQ(room->p_chatLines()[0].message, "ready when you are");
    EXPECT_TRUE(room->IsPossibleLeft());

    // The owner starts: the server bars leaving, then "startGame" builds the match root and the
    // room counts down.
    QeUIL_GameWaiting::p_isBlockChat = true;
    socket->StartRoom("ROOM-C1");
    ASSERT_TRUE(PumpUntil([&] { return room->p_waitRoomStatus() == QeE_STATE::COUNT_DOWN; }));
    ASSERT_NE(Ingame::inst, nullptr);
    EXPECT_EQ(Ingame::inst->player().GetMyNickname(), "Wren");
    EXPECT_TRUE(room->p_isAvgLeagueShown());
    EXPECT_FALSE(room->IsPossibleLeft());
    EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene)) << "a room counts down before the match";
    ASSERT_TRUE(PumpUntil([] { return server->Control("GET", "match/latency")["requests"].size() == 1u; }))
        << "the latency report";
    const json report = server->Control("GET", "match/latency")["requests"][0]["body"];
    EXPECT_EQ(report.value("unn", int64_t{0}), kMe) << report.dump();
    EXPECT_FALSE(report.value("isgm", true)) << report.dump();

    double countdown = 0.0;
    ASSERT_TRUE(PlayUntil(
        [&]
        {
            if (!IsLoaded(QeE_GAMESCENE_TYPE::Ingame))
                countdown += 0.05;
            return IsLoaded(QeE_GAMESCENE_TYPE::Ingame);
        },
        0.05));
    EXPECT_NEAR(countdown, 3.0, 0.11);
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);
    ASSERT_TRUE(PumpUntil([] { return QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::B_Battle; }));
    ASSERT_NE(Ingame_Basic::Instance(), nullptr);
    ASSERT_NE(IntroEffect::Instance(), nullptr);
    EXPECT_TRUE(socket) << "the socket object lives on into the match";

    std::vector<std::string> actionLog;
    const engine::Subscription logged = Ingame::inst->eventManager().OnActionLog.Subscribe(
        [&](AllLogType, const std::string& text, const std::string&) { actionLog.push_back(text); });

    // The intro plays, asks whether the match runs ("ready2Move": not yet), and the server's
    // "readyGame" starts the HUD once it has played.
    ASSERT_TRUE(PlayUntil([] { return Ingame_Basic::Instance()->p_isPlayStarted(); }, 0.02));
    EXPECT_EQ(ReceivedOf("ready2Move").size(), 1u);
    EXPECT_TRUE(IntroEffect::Instance()->IsEnd());
    EXPECT_FALSE(IntroEffect::Instance()->IsPlaying());
    EXPECT_TRUE(Ingame_Basic::Instance()->IsOpened());
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
    EXPECT_EQ(actionLog, (std::vector<std::string>{"통로가 개방되었습니다."}));
    ASSERT_TRUE(PumpUntil([&] { return !ReceivedOf("chat").empty(); }));
    const json shout = ReceivedOf("chat").back()["param"];
    EXPECT_EQ(shout.value("message", ""), "Lanterns up!") << shout.dump();
    EXPECT_EQ(shout.value("chatType", -1), 3) << "a shout of the watch word";
}

} // namespace
