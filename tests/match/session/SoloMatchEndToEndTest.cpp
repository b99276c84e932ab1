#include "MatchStartFixture.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/GameOverEffect.h"
#include "match/presentation/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/IngameServerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "support/ApiOnTestServer.h"
#include "support/QuietApiErrorPresenter.h"
#include "support/TestServer.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// Scripted solo matches against the test server, from the room's entry to the result screen and
// back to the lobby: the match socket plays a scenario file of tools/testserver/scenarios, the
// API answers "/battle/result". The player is "Wren"; the match starts as the start notice would
// start it (the match root, then the match scene).
class SoloMatchEndToEnd : public match_test::MatchStartFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        MatchStartFixture::SetUp();
        server->Reset();
        IApiErrorPresenter::Install(std::make_shared<vhtest::QuietApiErrorPresenter>());
        vhtest::UseApiOn(*server);
        server->Control("POST", "game/result",
                        {{"answers", json::array({{{"battleResult", {{"rnk", 1}, {"srk", 1}}}}})}});
    }
    void TearDown() override
    {
        IApiErrorPresenter::Install(nullptr);
        MatchStartFixture::TearDown();
    }

    void PlayScenario(const std::string& name)
    {
        const std::string path = std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/" + name + ".json";
        server->Control("POST", "match/scenario", {{"file", path}});
    }
    // Enters the ready room from the lobby and starts the match in it.
    void EnterAndStart()
    {
        EnterLobby();
        ASSERT_NE(QeNetworkManager::Instance().CreateSocket("Ingame_Socket"), nullptr);
        const M::IngameServerInfo seat{"ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room",
                                       "seat-solo", "ROOM-S"};
        ASSERT_TRUE(Ingame_Socket::JoinReadyRoom(seat, "ROOM-S", PlayMode::HIDDEN, false));
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                QeUIL_GameWaiting* room = Waiting();
                return room != nullptr && room->p_waitRoomStatus() == QeE_STATE::WAIT;
            }));

        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::HIDDEN);
        data.fieldType = 5;
        M::FieldCharacter me;
        me.userNickname = "Wren";
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(me);
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        EnterMatchScene();
        ASSERT_NE(GameOverEffect::Instance(), nullptr);
        ASSERT_NE(Ingame_Result::Instance(), nullptr);
        ASSERT_NE(Ingame_Socket::Instance(), nullptr);
        // The HUD's start of play leaves the match idle.
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
    }
    // From the result screen's end button to the lobby.
    void LeaveForTheLobby()
    {
        Ingame_Result* result = Ingame_Result::Instance();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(result->IsOpened()) << "the end panel opened the result screen";
        result->OnClickLeft();
        ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene); })) << AllLogs();
        EXPECT_EQ(Ingame_Socket::Instance() == nullptr || Ingame_Socket::Instance()->p_ingameClient() == nullptr,
                  true);
    }
    // Frames of 1/64 s of game time, a moment of real time between them for the test server,
    // until the condition holds (at most ten real seconds).
    bool PlayUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(1.0 / 64.0); });
    }
    static std::vector<std::string> MatchMethods()
    {
        std::vector<std::string> methods;
        const json received = server->Control("GET", "match/received");
        for (const auto& entry : received.at("envelopes"))
            if (entry.contains("envelope") && entry.at("envelope").is_object())
                methods.push_back(entry.at("envelope").value("method", ""));
        return methods;
    }
    static size_t ResultRequests() { return server->Control("GET", "game/result").at("requests").size(); }
    static bool Sent(const std::string& method)
    {
        const std::vector<std::string> methods = MatchMethods();
        return std::find(methods.begin(), methods.end(), method) != methods.end();
    }
    std::string AllLogs() const
    {
        std::string all;
        for (const auto& record : logs->Records())
            all += record.text + "\n";
        return all;
    }

    static inline std::unique_ptr<vhtest::TestServer> server;
};

TEST_F(SoloMatchEndToEnd, ADeathInAFightEndsInTheDefeatTheResultAndTheLobby)
{
    PlayScenario("solo-death");
    EnterAndStart();
    Ingame_Socket::Instance()->StartAttack(0, "Bram", QeE_WEAPON_TYPE::BLADE);
    ASSERT_TRUE(PumpUntil([] { return BattleManager::Instance()->IsBattle(); }));
    // The death notice arrives with the reply and waits for the fight to end.
    GameOverEffect* defeat = GameOverEffect::Instance();
    ASSERT_TRUE(PlayUntil([] { return BattleManager::Instance()->GetSequence() == BattleManager::Sequence::PostProcess; }));
    EXPECT_EQ(defeat->p_loseCount(), 0) << "held during the fight";
    ASSERT_TRUE(PlayUntil([&] { return defeat->IsOpened(); })) << AllLogs();
    EXPECT_EQ(defeat->p_reason().type, M::DeadReasonResult::Type::Damage);
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
    ASSERT_TRUE(PlayUntil([] { return Ingame_Result::Instance()->p_result().has_value(); })) << AllLogs();

    defeat->OnClickEnd();
    LeaveForTheLobby();
    EXPECT_TRUE(Sent("playerStatus"));
    EXPECT_TRUE(Sent("leftRoom"));
    EXPECT_EQ(ResultRequests(), 1u);
}

TEST_F(SoloMatchEndToEnd, TheWinNoticeEndsInTheWinTheResultAndTheLobby)
{
    PlayScenario("solo-win");
    EnterAndStart();
    Ingame_Socket::Instance()->StartAttack(0, "Bram", QeE_WEAPON_TYPE::BLADE);
    GameWinEffect* win = GameWinEffect::Instance();
    ASSERT_TRUE(PlayUntil([&] { return win->IsOpened(); })) << AllLogs();
    ASSERT_EQ(win->p_played().size(), 1u);
    ASSERT_TRUE(win->p_played()[0].result.has_value());
    EXPECT_EQ(win->p_played()[0].result->rank, 1);
    EXPECT_TRUE(QeNetworkManager::Instance().isGameWin);

    win->OnClickEnd();
    LeaveForTheLobby();
    EXPECT_EQ(ResultRequests(), 1u);
}

TEST_F(SoloMatchEndToEnd, ThePassCodeWinAndTheWinNoticeFetchTheResultOnce)
{
    PlayScenario("solo-passcode");
    EnterAndStart();
    Ingame_Socket* facade = Ingame_Socket::Instance();
    // The pass code was entered: the pass-code scene ends with a win.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    facade->HackScene(true);
    // The server's win notice follows.
    server->Control("POST", "match/command", {{"notify", {{"method", "win"}, {"param", {{"userNick", "Wren"}}}}}});
    GameWinEffect* win = GameWinEffect::Instance();
    ASSERT_TRUE(PlayUntil([&] { return win->IsOpened(); })) << AllLogs();
    RunFor(2.0);
    EXPECT_EQ(ResultRequests(), 1u);
    EXPECT_EQ(win->p_played().size(), 1u);

    win->OnClickEnd();
    LeaveForTheLobby();
    EXPECT_EQ(ResultRequests(), 1u);
}

} // namespace
