#include "MatchRoadFixture.h"
#include "engine/ui/UIDump.h"
#include "match/Ingame.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/IngameServerInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// Scripted solo matches against the test server, from the room's entry to the result screen and
// back to the lobby: the match socket plays a scenario file of tools/testserver/scenarios, the
// API answers "/battle/result". The player "Wren" joins a ready room, the server's "startGame"
// counts it down into the match, and "readyGame" starts play.
class SoloMatchEndToEnd : public match_test::MatchRoadFixture
{
protected:
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        server->Control("POST", "game/result",
                        {{"answers", json::array({{{"battleResult", {{"rnk", 1}, {"srk", 1}}}}})}});
    }

    // Enters the ready room from the lobby and plays until the match runs.
    void EnterAndStart(const std::string& scenario)
    {
        UseScenario(scenario);
        ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-solo"));
        ASSERT_EQ(Ingame::inst->player().GetMyNickname(), "Wren");
        ASSERT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
        ASSERT_NE(GameOverEffect::Instance(), nullptr);
        ASSERT_NE(GameWinEffect::Instance(), nullptr);
        ASSERT_TRUE(ReceivedInOrder({"joinOpenRoom", "ready2Move"}));
    }
};

TEST_F(SoloMatchEndToEnd, ADeathInAFightEndsInTheDefeatTheResultAndTheLobby)
{
    ASSERT_NO_FATAL_FAILURE(EnterAndStart("solo-death.json"));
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

    // The broadcast plays its lines to the end button; the button plays the close, whose last
    // event opens the result screen.
    ASSERT_TRUE(PlayUntil([&] { return defeat->EnabledButton(); })) << AllLogs();
    const std::string dump = engine::ui::DumpUI({.under = defeat->Owner()});
    EXPECT_NE(dump.find("\"" + defeat->p_subjectCode() + "\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"" + defeat->p_message() + "\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("GameOverEffect/Button"), std::string::npos) << dump;
    EXPECT_FALSE(defeat->p_message().empty());
    EXPECT_FALSE(Ingame_Result::Instance()->IsOpened());
    defeat->OnBackKey();
    ASSERT_TRUE(PlayUntil([] { return Ingame_Result::Instance()->IsOpened(); })) << AllLogs();
    EXPECT_EQ(defeat->p_endCount(), 1);
    ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
    EXPECT_TRUE(Received("playerStatus"));
    EXPECT_TRUE(Received("leftRoom"));
    EXPECT_EQ(ResultRequests(), 1u);
}

TEST_F(SoloMatchEndToEnd, TheWinNoticeEndsInTheWinTheResultAndTheLobby)
{
    ASSERT_NO_FATAL_FAILURE(EnterAndStart("solo-win.json"));
    Ingame_Socket::Instance()->StartAttack(0, "Bram", QeE_WEAPON_TYPE::BLADE);
    GameWinEffect* win = GameWinEffect::Instance();
    ASSERT_TRUE(PlayUntil([&] { return win->IsOpened(); })) << AllLogs();
    ASSERT_EQ(win->p_played().size(), 1u);
    ASSERT_TRUE(win->p_played()[0].result.has_value());
    EXPECT_EQ(win->p_played()[0].result->rank, 1);
    EXPECT_TRUE(QeNetworkManager::Instance().isGameWin);
    ASSERT_TRUE(PlayUntil([&] { return win->EnabledButton(); })) << AllLogs();
    const std::string dump = engine::ui::DumpUI({.under = win->Owner()});
    EXPECT_NE(dump.find(win->p_message()), std::string::npos) << dump;

    win->OnClickEnd();
    ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
    EXPECT_EQ(ResultRequests(), 1u);
}

TEST_F(SoloMatchEndToEnd, ThePassCodeWinAndTheWinNoticeFetchTheResultOnce)
{
    ASSERT_NO_FATAL_FAILURE(EnterAndStart("solo-passcode.json"));
    UseScenarios({"solo-passcode.json", "use-passcode.json"});
    Ingame_Socket* facade = Ingame_Socket::Instance();
    // The hacking scene plays: its animation sends the pass code, then enters it and wins.
    facade->ShowPassCodeEnter();
    ASSERT_NE(facade->p_CheckHackStatus(), nullptr) << AllLogs();
    GameWinEffect* win = GameWinEffect::Instance();
    ASSERT_TRUE(PlayUntil([&] { return facade->p_CheckHackStatus() == nullptr; })) << AllLogs();
    // The server's win notice follows.
    Notify("win", {{"userNick", "Wren"}});
    ASSERT_TRUE(PlayUntil([&] { return win->IsOpened(); })) << AllLogs();
    RunFor(2.0);
    EXPECT_EQ(ReceivedOf("enterPasscode").size(), 1u);
    EXPECT_EQ(ResultRequests(), 1u);
    EXPECT_EQ(win->p_played().size(), 1u);

    win->OnClickEnd();
    ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
    EXPECT_EQ(ResultRequests(), 1u);
}

} // namespace
