/*
 * Feeds deaths, revives and match ends straight into the team notification component and reads
 * what they change in the match state, the HUD panels, the action log and the test server's
 * records. The fixture sets up a team match with one teammate and puts every panel on one scene
 * object. Frames are stepped by hand, so waits inside the game are counted in stepped seconds,
 * while answers over the socket or HTTP are awaited with PumpUntil. Much of the state sits in
 * singletons that all these tests share, so it is reset around each test.
 */
#include "../MatchActionFixture.h"
#include "data/lookups/DeadReasonResultLookups.h"
#include "engine/text/KoreanParticles.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelObjects.h"
#include "match/hud/PanelReviveGage.h"
#include "match/hud/TeamAlertRig.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "match/state/TeamPlayerContext.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/TeamRecords.h"
#include "model/state/QePlayerInfo.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"
#include "support/ApiOnTestServer.h"
#include "support/QuietApiErrorPresenter.h"
#include "ui/popup/PopUpControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace M = Varnholt::Model;

namespace
{

// A team match on the test server's match socket: the socket object carries the team component,
// the match root is a team match of the red team (1) with the player "Alba", and the match's
// panels exist. The API points at the test server's result route.
class TeamEndTest : public match_test::MatchActionFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the lines below use its scene object and its server.
        MatchActionFixture::SetUp();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        vhtest::UseApiOn(server());
        IApiErrorPresenter::Install(std::make_shared<vhtest::QuietApiErrorPresenter>());
        // These singletons outlive a test, so they are reset before use and again in TearDown;
        // otherwise a win flag or a mode from one test could satisfy the next.
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        PopUpControl::ResetInstanceForTests();
        notifications = object->AddComponent<Team_Socket_Notification>();

        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::TEAM);
        data.teamNumber = 1;
        data.userNum = 11;
        data.userNick = "Alba";
        M::FieldCharacter me;
        me.userNickname = "Alba";
        data.fieldCharacter = me;
        // Bryn shares team number 1 with the player, which makes a death reported under that name
        // a teammate's death.
        M::EnemyInfomation mate;
        mate.userNickname = "Bryn";
        mate.userNumber = 12;
        mate.teamNumber = 1;
        data.allInformations = std::vector<M::EnemyInfomation>{mate};
        // Creates the match that Ingame::inst points to. The lines below dereference it, so they
        // cannot move above this call.
        Ingame::Init(data);
        // Idle means that no fight is open. A death then goes through at once, whereas under
        // Battle it waits.
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        Ingame::inst->player().UpdateFieldCharacter(&me);
        actionLog = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string text, std::string) { logLines.push_back(std::move(text)); });
        // Called with an argument p_modeStatus sets the mode, called without one it reads it.
        // PLAYING matters here because a death reported under PLAYEND is ignored.
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);

        hud = engine::SceneObject::Create("Hud");
        basic = AddPanel<Ingame_Basic>(hud);
        ui = AddPanel<IngameUIManager>(hud);
        casting = AddPanel<CastingUI>(hud);
        gauge = AddPanel<PanelReviveGage>(hud);
        teamPanel = AddPanel<PanelAllTeamPlayers>(hud);
        banners = AddPanel<EventEffect>(hud);
        defeat = AddPanel<GameOverEffect>(hud);
        win = AddPanel<GameWinEffect>(hud);
        battle = AddPanel<BattleManager>(hud);
        result = AddPanel<Ingame_Result>(hud);
        // A frame of zero length lets the new panels take part in one update before a test uses
        // them, without moving any clock.
        Step(0.0);
    }
    void TearDown() override
    {
        // Cancelled first, because the handler captures this fixture and would go on writing to
        // logLines during the teardown.
        actionLog.Cancel();
        PopUpControl::ResetInstanceForTests();
        MatchActionFixture::TearDown();
        IApiErrorPresenter::Install(nullptr);
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        ApiConstants::ResetForTests();
    }

    void RunFor(double seconds)
    {
        // Time passes in frames of 0.05 s, so 0.2 s takes 4 frames. A length between two frames is
        // rounded up, so checks near a time limit need a margin of more than one frame.
        for (double t = 0; t < seconds; t += 0.05)
            Step(0.05);
    }
    static void ResultAnswers(const nlohmann::json& answers)
    {
        server().Control("POST", "game/result", {{"answers", answers}});
    }
    // Asks the server which requests reached the result route, so a request that was only prepared
    // on the client does not count.
    static size_t ResultRequests() { return server().Control("GET", "game/result").at("requests").size(); }
    bool Logged(const std::string& line) const
    {
        // Compares whole lines, so a line that merely contains the text does not match.
        for (const std::string& text : logLines)
            if (text == line)
                return true;
        return false;
    }
    // The team alerts the match socket received, as their option2 texts.
    static std::vector<std::string> SentReviveTimes()
    {
        std::vector<std::string> texts;
        for (const auto& envelope : Received())
        {
            // An envelope without a method counts as another message and is skipped. An alertTeam
            // without param or option2 makes at() throw instead of being passed over.
            if (envelope.value("method", "") != "alertTeam")
                continue;
            texts.push_back(envelope.at("param").at("option2").get<std::string>());
        }
        return texts;
    }
    static M::DeadReasonResult Reason(M::DeadReasonResult::Type type) { return M::DeadReasonResult(type); }

    Team_Socket_Notification* notifications = nullptr;
    engine::SceneObject* hud = nullptr;
    Ingame_Basic* basic = nullptr;
    IngameUIManager* ui = nullptr;
    CastingUI* casting = nullptr;
    PanelReviveGage* gauge = nullptr;
    PanelAllTeamPlayers* teamPanel = nullptr;
    EventEffect* banners = nullptr;
    GameOverEffect* defeat = nullptr;
    GameWinEffect* win = nullptr;
    BattleManager* battle = nullptr;
    Ingame_Result* result = nullptr;
    engine::Subscription actionLog;
    std::vector<std::string> logLines;
};

// Tells the player that they died and were moved to the underground passage. The death tests use
// it as the sign that the handling has run to its end and is no longer waiting.
const char* const kPassageLine = "사망하여 지하통로로 옮겨졌습니다.";

// Digits are cut, not rounded: 7.456 gives "7.45" where rounding would give 7.46, and 0.999 stays
// below 1. Trailing zeros and a bare point are dropped. The float 3.1f is stored slightly below
// 3.1, so cutting its exact value would give 3.09; the last case pins "3.1".
TEST(ReviveTimeText, CutsToTwoDecimalsInThePlainNumberForm)
{
    struct Case
    {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{7.456f, "7.45"}, Case{7.0f, "7"}, Case{0.999f, "0.99"}, Case{12.5f, "12.5"},
                          Case{0.0f, "0"}, Case{3.1f, "3.1"}})
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Team_Socket_Notification::ReviveTimeText(c.seconds), c.text);
    }
}

TEST_F(TeamEndTest, ThePlayersDeathWithASettledHudReturnsToPlayingInTheSameFrame)
{
    M::DeathInfoClass info;
    // A deadReasonResult marks the player's own death. The teammate's death further down fills
    // deathInformations instead.
    info.deadReasonResult = Reason(M::DeadReasonResult::Type::Damage);
    // No frame is stepped after this call, so the checks hold only if the whole path finishes
    // inside Dead.
    notifications->Dead(&info);

    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);
    EXPECT_TRUE(Logged(kPassageLine));
    EXPECT_EQ(defeat->p_loseCount(), 0) << "a team death plays no defeat";
}

TEST_F(TeamEndTest, ADeathWhileAFightKeepsTheStatusWaitsAtMostFiveSecondsThenGoesOn)
{
    // An open fight is what holds the death back; the time limit then has to end the wait, since
    // nothing in this test closes the fight.
    Ingame::inst->game().gameStatus = IngameStatus::Battle;
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    M::DeathInfoClass info;
    info.deadReasonResult = Reason(M::DeadReasonResult::Type::Damage);
    // A dead report while PLAYEND is ignored: the killing fight already handled the death.
    notifications->Dead(&info);
    // The ignored report must leave nothing behind, neither the passage line nor a wait that would
    // end too early after the second report.
    RunFor(0.2);
    EXPECT_FALSE(Logged(kPassageLine));

    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    notifications->Dead(&info);
    // 4.9 s stays just under the five second limit and the next 0.3 s brings the total to 5.2 s,
    // so the two checks enclose the limit with more than one frame of margin on both sides.
    RunFor(4.9);
    EXPECT_FALSE(Logged(kPassageLine)) << "still waiting for the fight to end";
    EXPECT_FALSE(LogHas("[Revive] time out"));
    RunFor(0.3);
    EXPECT_TRUE(LogHas("[Revive] time out / desc = DeadInTeam"));
    EXPECT_TRUE(Logged(kPassageLine));
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);
}

TEST_F(TeamEndTest, ATeammatesDeathWritesATeamLogLineInThePrisonersAreaAndNoSurvivorCount)
{
    M::DeathInfoClass info;
    M::DeathInformation death;
    death.nickname = "Bryn";
    death.killerNickname = "Cato";
    death.characterSkinType = 3;
    info.deathInformations = {death};
    // The panel gets its alert objects before the report, because the log line is read back from
    // the alert on Bryn's entry.
    match_test::GiveTeamPanelAlerts(*teamPanel, 1);
    notifications->Dead(&info);

    const TeamViewParent::Entry* entry = teamPanel->GetView().FindEntry("Bryn");
    ASSERT_NE(entry, nullptr);
    const M::TeamPlayerLog* log = match_test::ShownAlert(entry->alert.Get());
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->alertType, M::TeamAlertType::DeadTeamPlayer);
    EXPECT_EQ(log->nickName, "Bryn");
    EXPECT_EQ(log->actvieSkinType, 3);
    EXPECT_EQ(log->fieldType, 23);
    EXPECT_TRUE(LogHas("[DEAD INFOMATION] killer = Cato"));
    EXPECT_TRUE(banners->IsPlayingEvent()) << "the teammate's death banner";
    // The Korean word means "survivor". Searching for it inside each line catches a survivor count
    // whatever number it carries.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("생존자"), std::string::npos) << line;
}

TEST_F(TeamEndTest, AReviveSendsTheCutReviveTimeAndStartsTheNoMoveCheckWhenTheGaugeRunsOut)
{
    Scenario({{"alertTeam", {{"code", 200}}}});
    ConnectMatch();
    M::ReviveNoti revive;
    revive.fieldType = 7;
    revive.reviveTime = 7.456f;
    revive.isNight = true;
    revive.fieldRestrictRemainSec = 40;
    M::FieldCharacter me;
    me.userNickname = "Alba";
    me.deadCount = 2;
    revive.me = me;
    // The player context is a TeamPlayerContext only in a team match. The assertion below stops
    // the test before a null pointer is used.
    auto* teamPlayer = dynamic_cast<TeamPlayerContext*>(&Ingame::inst->player());
    ASSERT_NE(teamPlayer, nullptr);
    teamPlayer->SetDead(true);
    // Set to NONE so that the PLAYING seen after the call can only have been set by Revive.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::NONE);

    // Leaves the bar at 0.4, so there is something to run down. Revive empties the shown health at
    // once, but field type, dead flag and the rest change only when the effect bar arrives.
    Ingame::inst->player().UpdateCharacterHealth(40.0f, 100.0f);
    notifications->Revive(&revive);
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);
    EXPECT_FLOAT_EQ(basic->p_healthFill(), 0.0f) << "the health shows empty at once";
    EXPECT_EQ(Ingame::inst->player().currentFieldType, 0) << "the rest waits for the health bar";
    // The effect bar runs down from 0.4 at four times its gap a second: about 0.8 s, before the
    // restriction clock's next whole second.
    RunFor(0.9);
    EXPECT_EQ(Ingame::inst->player().currentFieldType, 7);
    EXPECT_FALSE(teamPlayer->p_isDead());
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 40);
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);

    // The alert crosses a socket, so its arrival is not tied to a number of frames and has to be
    // pumped for.
    ASSERT_TRUE(PumpUntil([&] { return !SentReviveTimes().empty(); }));
    EXPECT_EQ(SentReviveTimes(), (std::vector<std::string>{"7.45"}));
    EXPECT_TRUE(gauge->IsOpened());
    // Stopped by hand, so that a check for field 7 seen later must have been started after this
    // point.
    basic->StopCheckMove();
    // With a revive time of 7.456 s and a start about 0.8 s after the call, the gauge ends near
    // 8.26 s. The frames so far add up to 0.9 + 6.6 = 7.5 s, which is short of it; the next 1.2 s
    // lead to 8.7 s, which is past it. Frames stepped while pumping come on top, so the margins
    // should not be narrowed.
    RunFor(6.6);
    EXPECT_NE(basic->p_noMoveCheckField(), 7) << "the check waits for the gauge";
    RunFor(1.2);
    ASSERT_EQ(basic->p_noMoveCheckField(), 7);
    EXPECT_EQ(basic->p_noMoveCheckDeadCount(), 2);
    EXPECT_FALSE(basic->p_noMoveCheck()) << "only the camp's passage is checked";
}

TEST_F(TeamEndTest, AReviveOutsideATeamMatchIsIgnored)
{
    M::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::NORMAL);
    // Replaces the team match from SetUp with a normal one, while the component stays the team
    // variant. The mode of the match, not the type of the component, has to stop the revive.
    Ingame::Init(data);
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::NONE);
    M::ReviveNoti revive;
    revive.fieldType = 7;
    notifications->Revive(&revive);
    RunFor(0.2);
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::NONE);
    EXPECT_EQ(Ingame::inst->player().currentFieldType, 0);
}

// The player is on team 1 from SetUp, so 1 wins and 2 loses. 0 is also a loss and not a draw,
// while numbers that name neither team, such as 3 and -1, are draws.
TEST_F(TeamEndTest, TheWinningTeamNumberDecidesLossDrawOrWin)
{
    struct Case
    {
        int32_t winTeam;
        TeamGameContext::TeamResult expected;
    };
    for (const Case& c : {Case{0, TeamGameContext::TeamResult::LOSE}, Case{2, TeamGameContext::TeamResult::LOSE}, Case{1, TeamGameContext::TeamResult::WIN},
                          Case{3, TeamGameContext::TeamResult::DRAW}, Case{-1, TeamGameContext::TeamResult::DRAW}})
    {
        SCOPED_TRACE(c.winTeam);
        auto* team = Ingame::inst->game().Casting<TeamGameContext>();
        ASSERT_NE(team, nullptr);
        // The same context is reused for each case, so Result has to follow the latest number.
        team->SetWinTeamNumber(c.winTeam);
        EXPECT_EQ(team->Result(), c.expected);
    }
}

TEST_F(TeamEndTest, ALostTeamMatchPlaysTheTeamDefeatAndFetchesTheResultForTheResultScreen)
{
    ResultAnswers({{{"battleResult", {{"rnk", 2}}}}});
    // A fight is open when the match ends, so the end has to close it by force. The count of 1
    // below also shows that this happens once.
    battle->SetBattle(true, false);
    Ingame::inst->game().gameStatus = IngameStatus::Battle;
    M::WinTeamNoti noti;
    noti.winTeamNumber = 0;
    noti.scoreRed = 3;
    noti.scoreBlue = 5;
    notifications->WinTeam(&noti);

    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
    EXPECT_EQ(battle->p_forceEndCount(), 1);
    ASSERT_TRUE(defeat->p_teamOutcome().has_value());
    EXPECT_FALSE(defeat->p_hasReason()) << "a team loss keeps no solo reason";
    // The expected text is built from the same lookup and particle correction that the game uses,
    // so a change of wording does not break the test but a different reason does.
    EXPECT_EQ(defeat->p_reasonLine(),
              engine::FixKoreanParticles(M::DeadReasonResultLookups::GetDeadReasonString(
                  M::DeadReasonResult(M::DeadReasonResult::Type::Team_Lose), M::DeadReasonResult::MsgType::PlayerDied,
                  "")));
    EXPECT_EQ(defeat->p_teamOutcome()->scoreBlue, 5);
    // Either a finished or a still running effect counts, which keeps the check independent of the
    // effect's length.
    EXPECT_EQ(defeat->p_shownCount() + (defeat->IsDoingEffect() ? 1 : 0) > 0, true);
    EXPECT_FALSE(QeNetworkManager::Instance().isGameWin);
    RunFor(0.5);
    ASSERT_TRUE(PumpUntil([&] { return result->p_result().has_value(); }));
    EXPECT_EQ(result->p_result()->rank, 2);
    // One lost match must ask for its result exactly once, even after all the frames stepped
    // above.
    EXPECT_EQ(ResultRequests(), 1u);
    EXPECT_TRUE(win->p_teamWins().empty()) << "a loss plays no win";
}

TEST_F(TeamEndTest, AWonOrDrawnTeamMatchPlaysTheWinOnlyAfterTheResultArrived)
{
    // 1 is a win and 3 a draw for team 1, and both take the winning path. The rounds share one
    // fixture, so flags left by the first round are set back by hand.
    for (int32_t winTeam : {1, 3})
    {
        SCOPED_TRACE(winTeam);
        server().Control("POST", "game/result", {{"answers", {{{"battleResult", {{"rnk", 1}}}, {"delayMs", 300}}}}});
        facade->BanExitResult = false;
        QeNetworkManager::Instance().isGameWin = false;
        // The list of wins grows over both rounds, so a new win shows as a size above this one,
        // not as a non-empty list.
        const size_t before = win->p_teamWins().size();
        M::WinTeamNoti noti;
        noti.winTeamNumber = winTeam;
        notifications->WinTeam(&noti);

        EXPECT_TRUE(QeNetworkManager::Instance().isGameWin);
        EXPECT_EQ(QeNetworkManager::Instance().previousPlayMode, PlayMode::TEAM);
        // The server holds its answer back for 300 ms. Frames passing in the meantime must not
        // start the win on their own.
        RunFor(0.35);
        EXPECT_EQ(win->p_teamWins().size(), before) << "the win waits for the result";
        ASSERT_TRUE(PumpUntil([&] { return win->p_teamWins().size() > before; }));
        EXPECT_EQ(win->p_teamWins().back().outcome.winTeamNumber, winTeam);
        EXPECT_FLOAT_EQ(win->p_teamWins().back().delay, 0.0f);
        EXPECT_FALSE(defeat->IsDoingEffect());
    }
    EXPECT_GE(ResultRequests(), 1u);
}

TEST_F(TeamEndTest, AWinTeamWithoutPayloadOrOutsideATeamMatchEndsNothingMore)
{
    // A missing payload is only logged. The match goes on, so the mode stays PLAYING.
    notifications->WinTeam(nullptr);
    EXPECT_TRUE(LogHas("[Notification.WinTeam] result is null"));
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);

    M::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::NORMAL);
    // From here on the match is a normal one. WinTeam still ends play and sets PLAYEND, but the
    // winner is not evaluated: team number 1 would have been a win in the team match, yet
    // isGameWin stays false.
    Ingame::Init(data);
    M::WinTeamNoti noti;
    noti.winTeamNumber = 1;
    notifications->WinTeam(&noti);
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
    EXPECT_FALSE(QeNetworkManager::Instance().isGameWin);
}

} // namespace
