// The match-making road against the test server started as scripts/run starts it (its sign-in API,
// the game content, match-making that plays on its own): the client signs in through its own
// request, a queue finds a match after the server's setting, the match socket takes it over and
// the match the server plays for this account ends in the win and its result. Also the routes a
// match's entry asks, read by the client's own readers, and a team room with the server's scripted
// member. The game clock is virtual; while a test waits for the peer, frames run without moving it.
#include "match/session/MatchRoadFixture.h"

#include "engine/runtime/SceneObject.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/MatchingRecords.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/BattleApi.h"
#include "net/api/LobbyApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/RestApi.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

class QueuedMatchRoad : public match_test::MatchRoadFixture
{
protected:
    // The server as scripts/run starts it; its queues find a match in a fifth of a second.
    static void SetUpTestSuite()
    {
        vhtest::TestServerOptions options;
        options.extraArgs = {"--signin", "--game-content", std::string(VH_SOURCE_DIR) + "/content/server",
                             "--matching-seconds", "0.2"};
        server = std::make_unique<vhtest::TestServer>(options);
    }

    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(SignIn());
        EnterLobby();
        // The lobby overlay's indicator, which the match connection asks too; the game-ready
        // screen has chosen the mode.
        auto* overlay = QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        ASSERT_NE(overlay, nullptr);
        indicator = overlay->p_matchingUI();
        ASSERT_NE(indicator, nullptr);
        ASSERT_EQ(QeUIL_MatchingUI::Current(), indicator);
        QePlayerInfo::Instance().p_PlayMode = PlayMode::NORMAL;
    }
    void TearDown() override
    {
        ApiRequestHandler::InitSessionHeader(0, std::nullopt);
        MatchRoadFixture::TearDown();
    }

    // Signs a new guest in through the sign-in request, as the start scene does: the session
    // becomes the header of every later request and the account is the signed-in player.
    void SignIn()
    {
        auto request = Morwick::Http::HttpRequestFactory::Post(
            ApiConstants::Url("/authenticate"),
            engine::json::Value{{"authProvider", 0}, {"userNum", 0}, {"machineNum", "road-device"},
                                {"authorizationCode", "road-device"}});
        ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
        const std::shared_ptr<UserApi::LoginResult> login = ApiRequestHandler::Process<UserApi::LoginResult>(*request);
        ASSERT_NE(login, nullptr) << AllLogs();
        ASSERT_TRUE(login->user.has_value());
        me = *login->user;
        ASSERT_FALSE(me.nickname.empty());
        QePlayerInfo::Instance().UpdateUserData(std::make_shared<M::User>(me));
    }

    static M::BattleOptionParam Options()
    {
        M::BattleOptionParam options;
        options.targetLocationList = {"KR"};
        return options;
    }
    // The texts the match-making peer received with that method, parsed.
    static std::vector<json> MatchingReceived(const std::string& method)
    {
        std::vector<json> found;
        const json received = server->Control("GET", "matching/received");
        for (const auto& entry : received["envelopes"])
            if (entry["envelope"].is_object() && entry["envelope"].value("method", "") == method)
                found.push_back(entry["envelope"]);
        return found;
    }
    static json Play() { return server->Control("GET", "matching/play"); }

    // Runs frames until the request's callback ran.
    template <typename T> std::pair<std::optional<RequestDelegateError>, std::shared_ptr<T>>
    Fetch(std::shared_ptr<Morwick::Http::HttpRequest> request)
    {
        bool done = false;
        std::pair<std::optional<RequestDelegateError>, std::shared_ptr<T>> answer;
        (void)RequestDelegate::request<T>(std::move(request), false,
                                          [&](const std::optional<RequestDelegateError>& error, std::shared_ptr<T> result)
                                          {
                                              answer = {error, std::move(result)};
                                              done = true;
                                          });
        EXPECT_TRUE(PumpUntil([&] { return done; })) << AllLogs();
        return answer;
    }

    M::User me;
    QeUIL_MatchingUI* indicator = nullptr;
};

TEST_F(QueuedMatchRoad, AQueuedNormalMatchIsFoundHandedOverAndPlayedToTheWin)
{
    MatchingSocket* socket = QeNetworkManager::Instance().CreateMatchingSocket();
    ASSERT_NE(socket, nullptr);
    const engine::Ref<MatchingSocket> live(socket);
    socket->EnterNormalMatching(me.userNum, 0, Options(), M::NormalMatchingMode::Normal1);
    ASSERT_TRUE(PumpUntil([&] { return live && live->matchingStatus() == MatchingStatus::Matching; })) << AllLogs();
    EXPECT_TRUE(indicator->IsWaiting(false));

    // The seat is the signed-in player's, and the queue finds the match on its own.
    const json granted = server->Control("GET", "game/matching")["granted"];
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]["route"], "/ingame/matching/normal");
    EXPECT_EQ(granted[0]["owner"]["userNum"], me.userNum);
    const std::string seat = granted[0]["seatKey"];
    ASSERT_EQ(MatchingReceived("EnterMatching").size(), 1u);
    EXPECT_EQ(MatchingReceived("EnterMatching")[0]["param"]["matchingParam"]["bk"], seat);
    ASSERT_TRUE(PlayUntil([&] { return !live; })) << "MatchingComplete hands over and closes\n" << AllLogs();

    // The match socket joins the room the queue named with the entry's seat, and the server plays
    // that room for this account.
    ASSERT_NE(engine::FindActiveObject("Ingame_Socket_Matched"), nullptr);
    ASSERT_TRUE(PlayUntil([] { return Received("joinMatchedRoom"); }));
    EXPECT_EQ(ReceivedOf("joinMatchedRoom")[0]["param"],
              json({{"userNum", me.userNum}, {"roomKey", "Q-1"}, {"battleSeatKey", seat}}));
    const json plays = server->Control("GET", "match/queued")["plays"];
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["nickname"], me.nickname);

    // The start: the indicator opens the waiting room's countdown, which loads the match.
    ASSERT_TRUE(PlayUntil([] { return Waiting() != nullptr && Waiting()->p_waitRoomStatus() == QeE_STATE::COUNT_DOWN; }))
        << AllLogs();
    EXPECT_FALSE(indicator->IsWaiting(false));
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMatch());
    EXPECT_EQ(Ingame::inst->player().GetMyNickname(), me.nickname);
    EXPECT_EQ(Ingame::inst->game().p_PlayMode(), PlayMode::NORMAL);

    // The HUD's search meets the enemy; its first attack wins the match.
    Ingame_Basic* hud = Ingame_Basic::Instance();
    hud->OnClickSearch();
    ASSERT_TRUE(PlayUntil([] { return BattleManager::Instance()->IsBattle(); })) << AllLogs();
    EXPECT_TRUE(Received("search"));
    hud->SetActiveAction(false);
    hud->OnClickAttack1();
    GameWinEffect* win = GameWinEffect::Instance();
    ASSERT_TRUE(PlayUntil([&] { return win->IsOpened(); })) << AllLogs();
    EXPECT_TRUE(QeNetworkManager::Instance().isGameWin);
    ASSERT_TRUE(PlayUntil([&] { return win->EnabledButton(); })) << AllLogs();
    ASSERT_EQ(win->p_played().size(), 1u);
    ASSERT_TRUE(win->p_played()[0].result.has_value());
    EXPECT_EQ(win->p_played()[0].result->rank, 1) << "the result route answers this account's win";
    win->OnClickEnd();
    ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
    EXPECT_EQ(ResultRequests(), 1u);
    EXPECT_TRUE(ReceivedInOrder({"joinMatchedRoom", "ready2Move", "search", "attackFieldCharacter"}));
}

TEST_F(QueuedMatchRoad, AnExitLeavesTheQueueAndTheRunningBattleCheckLetsThePlayerGo)
{
    MatchingSocket* socket = QeNetworkManager::Instance().CreateMatchingSocket();
    const engine::Ref<MatchingSocket> live(socket);
    QePlayerInfo::Instance().p_PlayMode = PlayMode::RANK;
    socket->EnterRankMatching(me.userNum, 0, Options());
    ASSERT_TRUE(PumpUntil([&] { return live && live->matchingStatus() == MatchingStatus::Matching; })) << AllLogs();
    ASSERT_EQ(Play()["queued"].size(), 1u);

    int exits = 0;
    socket->ExitMatching([&] { ++exits; });
    ASSERT_TRUE(PumpUntil([&] { return Play()["queued"].empty(); })) << "the exit takes the player out of the queue";
    RunFor(1.1);
    ASSERT_TRUE(PumpUntil([&] { return !live; })) << AllLogs();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(engine::FindActiveObject("Ingame_Socket_Matched"), nullptr);
}

TEST_F(QueuedMatchRoad, TheScriptedMemberJoinsTheTeamRoomTheChatGoesBothWaysAndTheTeamWins)
{
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM;
    MatchingSocket* socket = QeNetworkManager::Instance().CreateMatchingSocket();
    const engine::Ref<MatchingSocket> live(socket);
    socket->CreateTeamMatchingPrepareRoom(me.userNum, me.nickname, 0, Options(), M::NormalMatchingMode::Normal2);
    QeNetworkManager& network = QeNetworkManager::Instance();
    ASSERT_TRUE(PumpUntil([&] { return network.p_teamRoomUserList.size() == 2; })) << AllLogs();
    EXPECT_EQ(network.p_teamRoomUserList[0].nickname, me.nickname);
    EXPECT_TRUE(network.p_teamRoomUserList[0].isHost);
    EXPECT_EQ(network.p_teamRoomUserList[1].nickname, "Brisk");
    EXPECT_FALSE(network.p_teamRoomUserList[1].isHost);
    EXPECT_EQ(network.secretRoomKey, "TEAM-1");

    // The member's greeting, then the player's own line as the server sends it round.
    ASSERT_TRUE(PumpUntil([&] { return live && !live->p_chatQueue().empty(); })) << AllLogs();
    EXPECT_EQ(live->p_chatQueue().front(), "Brisk : Hi! Ready when you are.");
    live->SendChatMessage("Let us go");
    ASSERT_TRUE(PumpUntil([&] { return live && live->p_chatQueue().size() == 2; })) << AllLogs();
    EXPECT_EQ(live->p_chatQueue().back(), me.nickname + " : Let us go");

    // The owner's start queues the room; the match found is handed over.
    live->StartTeamMatching(network.secretRoomKey);
    ASSERT_TRUE(PumpUntil([&] { return indicator->IsWaiting(false) && indicator->p_playMode() == PlayMode::TEAM; }))
        << AllLogs();
    EXPECT_TRUE(live->p_startTeamMatching);
    ASSERT_TRUE(PlayUntil([&] { return !live; })) << AllLogs();
    ASSERT_NE(engine::FindActiveObject("Ingame_Socket_Matched"), nullptr);
    ASSERT_TRUE(PlayUntil([] { return Received("joinMatchedRoom"); }));
    EXPECT_EQ(ReceivedOf("joinMatchedRoom")[0]["param"]["roomKey"], "T-1");

    // The team pick with the member, the player's ready, the start, and the team's win.
    const auto pick = [] { return Waiting() != nullptr ? Waiting()->p_partTeamRoom() : nullptr; };
    ASSERT_TRUE(PlayUntil(
        [&] {
            return pick() != nullptr && pick()->p_teamPlayer(1) != nullptr &&
                   pick()->p_teamPlayer(1)->IsDirty();
        }))
        << AllLogs();
    EXPECT_EQ(pick()->p_teamPlayer(0)->p_playerData()->nickname, me.nickname);
    EXPECT_EQ(pick()->p_teamPlayer(1)->p_playerData()->nickname, "Brisk");
    pick()->OnClick_Btn_Ready();
    ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::Ingame); }, 0.1)) << AllLogs();
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMatch());
    EXPECT_EQ(Ingame::inst->game().p_PlayMode(), PlayMode::TEAM);
    Ingame_Basic* hud = Ingame_Basic::Instance();
    hud->OnClickSearch();
    ASSERT_TRUE(PlayUntil([] { return BattleManager::Instance()->IsBattle(); })) << AllLogs();
    hud->SetActiveAction(false);
    hud->OnClickAttack1();
    GameWinEffect* win = GameWinEffect::Instance();
    ASSERT_TRUE(PlayUntil([&] { return win->IsOpened(); })) << AllLogs();
    EXPECT_TRUE(QeNetworkManager::Instance().isGameWin);
    EXPECT_EQ(ResultRequests(), 1u);
    EXPECT_TRUE(ReceivedInOrder({"joinMatchedRoom", "teamReadyStatus", "ready2Start", "search", "attackFieldCharacter"}));
}

TEST_F(QueuedMatchRoad, ACodeNamingNoRoomIsRefusedAsTheServerDoes)
{
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM;
    MatchingSocket* socket = QeNetworkManager::Instance().CreateMatchingSocket();
    const engine::Ref<MatchingSocket> live(socket);
    socket->JoinTeamMatchingPrepareRoom(me.userNum, me.nickname, 0, Options(), M::NormalMatchingMode::Normal1,
                                        "TEAM-404");
    ASSERT_TRUE(PumpUntil([&] { return !live; })) << AllLogs();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "방을 찾을 수 없습니다.");
    EXPECT_TRUE(Play()["rooms"].empty());
}

TEST_F(QueuedMatchRoad, TheMatchEntryRoutesAnswerTheClientsReaders)
{
    QeNetworkManager& network = QeNetworkManager::Instance();

    // The mode gate: no maintenance, an open mode, then a closed one with its notice.
    bool serverOpen = false;
    network.CheckServerEnable([&] { serverOpen = true; });
    ASSERT_TRUE(PumpUntil([&] { return serverOpen; })) << AllLogs();
    struct ModeCase
    {
        std::vector<int> closed;
        bool enterable;
    };
    for (const ModeCase& c : {ModeCase{{}, true}, ModeCase{{20}, false}})
    {
        SCOPED_TRACE(c.enterable ? "open" : "closed");
        server->Control("POST", "game/gameplay", {{"closedModes", c.closed}});
        presenter->boxes.clear();
        std::optional<bool> answer;
        network.CheckModeEnable(PlayMode::NORMAL, [&](bool enterable) { answer = enterable; });
        ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); })) << AllLogs();
        EXPECT_EQ(*answer, c.enterable);
        EXPECT_EQ(presenter->boxes.size(), c.enterable ? 0u : 1u);
    }
    const json asked = server->Control("GET", "game/gameplay")["requests"];
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back()["params"], json({{"userNum", std::to_string(me.userNum)}, {"mode", "20"}}));

    // Maintenance under way stops the entry.
    server->Control("POST", "game/gameplay", {{"serverCheck", true}});
    presenter->boxes.clear();
    bool enteredDuringMaintenance = false;
    network.CheckServerEnable([&] { enteredDuringMaintenance = true; });
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << AllLogs();
    EXPECT_FALSE(enteredDuringMaintenance);
    server->Control("POST", "game/gameplay", {{"refusePotential", {{"9005", 9401}}}});

    // The latency probe's regions.
    const auto [pingError, pings] = Fetch<BattleApi::PingServerResult>(BattleApi::GetPingServerList());
    ASSERT_FALSE(pingError.has_value());
    ASSERT_NE(pings, nullptr);
    ASSERT_EQ(pings->serverList.size(), 1u);
    EXPECT_EQ(pings->serverList[0].region, "KR");
    EXPECT_EQ(pings->serverList[0].ipAddr, "127.0.0.1");

    // The potential skill of the next match: taken, and refused with the set code.
    const auto [skillError, skill] =
        Fetch<UserApi::ChangePotentialSkillResult>(UserApi::changePotentialSkill(me.userNum, 9004));
    ASSERT_FALSE(skillError.has_value());
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->activatedPotentialSkillId, 9004);
    const auto [refusal, refused] =
        Fetch<UserApi::ChangePotentialSkillResult>(UserApi::changePotentialSkill(me.userNum, 9005));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->type, RequestDelegateError::Type::server);
    EXPECT_EQ(refusal->errorType, 9401);

    // The tutorial start gives this player a seat on the match socket.
    namespace REST = Varnholt::Net::REST;
    std::shared_ptr<REST::Tutorial::Tutorial_Start> started;
    bool answered = false;
    REST::API::REQ_POST_Tutorial_Start(201, Options(),
                                       [&](const std::optional<RequestDelegateError>&,
                                           std::shared_ptr<REST::Tutorial::Tutorial_Start> result)
                                       {
                                           started = std::move(result);
                                           answered = true;
                                       });
    ASSERT_TRUE(PumpUntil([&] { return answered; })) << AllLogs();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->userTutorial.tutorialNum, 201);
    EXPECT_EQ(started->userTutorial.userNum, me.userNum);
    EXPECT_EQ(started->ingameServerInfo.address,
              "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/tutorial");
    EXPECT_EQ(started->ingameServerInfo.battleSeatKey, "tseat-1");
    EXPECT_EQ(server->Control("GET", "game/gameplay")["requests"].back()["body"]["tll"], json({"KR"}));

    // No battle is running for this account.
    bool noBattle = false;
    LobbyApi::RequestCheckRunningBattle([&] { noBattle = true; });
    ASSERT_TRUE(PumpUntil([&] { return noBattle; })) << AllLogs();
}

} // namespace
