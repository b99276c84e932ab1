// Queued team matches end to end against the test server's match socket: the matched room opens
// on the team pick, the team-mates' picks and ready marks arrive, the player declares ready,
// "readyTeamGame" and "startGame" end the pick, the final teams are reloaded and the countdown
// loads the match scene; and a queued team match that a leaver breaks up before it starts.
#include "MatchRoadFixture.h"

#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UIDump.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "model/records/Character.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelReviveGage.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "match/state/TeamPlayerContext.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

class TeamMatchEndToEnd : public match_test::MatchRoadFixture
{
protected:
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        EnterLobby();
        QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM;
        // The main perks of the scenario's perk sets: groups 2 and 3.
        PerkDB::Model perks;
        perks.perkData = {PerkData{.id = 2101, .category = 20000, .level = 1, .skill_id = 0},
                          PerkData{.id = 2201, .category = 30000, .level = 1, .skill_id = 0}};
        GameDB::perk = std::make_shared<const PerkDB>(std::move(perks));
        // The pick's character list.
        server->Control("POST", "game/lobby",
                        {{"prefix", "/api"},
                         {"characters", {{{"unm", kMe}, {"cls", 3}, {"ast", 30101}, {"cpt", 3}, {"crd", 1}}}}});
    }
    void TearDown() override
    {
        GameDB::perk.reset();
        MatchRoadFixture::TearDown();
    }
    // The match-making found the room: the indicator waits and the room is joined with its seat.
    engine::Ref<Ingame_Socket> JoinFoundRoom()
    {
        indicatorObject = engine::SceneObject::Create("Lobby_WaitingMatch");
        indicatorObject->AddComponent<QeUIL_MatchingUI>()->StartWaiting(PlayMode::TEAM);
        engine::Ref<Ingame_Socket> socket(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Matched"));
        EXPECT_TRUE(socket);
        const std::string url = "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room";
        EXPECT_TRUE(Ingame_Socket::JoinMatchedRoom(false, kMe, "ROOM-T", url, "seat-team"));
        return socket;
    }
    static QeUIL_GameWaitingPart_TeamRoom* Pick()
    {
        QeUIL_GameWaiting* room = Waiting();
        return room != nullptr ? room->p_partTeamRoom() : nullptr;
    }

    engine::SceneObject* indicatorObject = nullptr;
};

TEST_F(TeamMatchEndToEnd, AQueuedTeamMatchGoesThroughTheTeamPickIntoTheMatch)
{
    UseScenario("team-queued.json");
    const engine::Ref<Ingame_Socket> socket = JoinFoundRoom();

    // The room opens on the team pick, the player's team in its slots, the player first.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return socket && dynamic_cast<Team_Socket_Notification*>(socket->p_notification()) != nullptr &&
                   Pick() != nullptr && Pick()->p_teamPlayer(0) != nullptr &&
                   Pick()->p_teamPlayer(0)->IsDirty();
        }));
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_GameWaiting_TeamRoom);
    EXPECT_EQ(Waiting()->p_waitRoomStatus(), QeE_STATE::SELECT_CHARACTER);
    QeUIL_GameWaitingPart_TeamRoom* pick = Pick();
    const auto slot = [pick](size_t index) { return pick->p_teamPlayer(index); };
    EXPECT_EQ(slot(0)->p_playerData()->nickname, "Wren");
    EXPECT_EQ(slot(1)->p_playerData()->nickname, "Brisk");
    EXPECT_EQ(slot(2)->p_playerData()->nickname, "Corvo");
    EXPECT_EQ(slot(1)->p_playerData()->perkIconName, "PerkIcon_02") << "perk 2101 of the room's perk table";

    // A team-mate picks, another is ready.
    ASSERT_TRUE(
        PumpUntil([&] { return slot(1)->p_playerData()->skinType == 80102 && slot(2)->p_isReadyShown(); }));
    EXPECT_EQ(slot(1)->p_playerData()->perkIconName, "PerkIcon_03") << "perk 2201 of the pick";
    EXPECT_FALSE(slot(1)->p_isReadyShown());
    EXPECT_TRUE(Received("teamReadyStatus"));

    // The player is ready; the server starts the match.
    pick->OnClick_Btn_Ready();
    ASSERT_TRUE(PumpUntil([&] { return pick->p_isReady() && slot(1)->p_isReadyShown(); }));
    ASSERT_TRUE(PumpUntil([&] { return Waiting()->p_waitRoomStatus() == QeE_STATE::COUNT_DOWN; }));
    EXPECT_NE(pick->p_remainTimeText().find("[FF0000FF]"), std::string::npos) << pick->p_remainTimeText();
    ASSERT_NE(Ingame::inst, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Received("reloadMatchingTeams"); }));

    // The final teams arrive red first, the server's order within a side, on the two-team part.
    ASSERT_TRUE(PumpUntil([] { return Waiting()->p_isArriving(); }));
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_GameWaiting_Team);
    std::vector<std::string> order;
    for (const auto& player : Waiting()->p_joinedUserCharacters())
        order.push_back(player->userNickname);
    EXPECT_EQ(order, (std::vector<std::string>{"Wren", "Brisk", "Corvo", "Dace", "Eyre", "Fenn"}));
    ASSERT_NE(Waiting()->p_perkDic().Find(502), nullptr);
    EXPECT_EQ(*Waiting()->p_perkDic().Find(502), (std::vector<int32_t>{2201, 2202, 2203}));

    // The countdown then loads the match.
    ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::Ingame); }, 0.1));
    const TeamGameContext* team = Ingame::inst->game().Casting<TeamGameContext>();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->GetTeamNumber(), 1);
    EXPECT_TRUE(team->IsMyTeamPlayer("Brisk"));
    EXPECT_TRUE(team->IsMyTeamPlayer("Corvo"));
    EXPECT_FALSE(team->IsMyTeamPlayer("Dace"));
    EXPECT_EQ(team->GetTeamInventory().size(), 3u);
    EXPECT_TRUE(socket) << "the socket object lives on into the match";
    EXPECT_TRUE(ReceivedInOrder({"joinMatchedRoom", "teamReadyStatus", "ready2Start", "reloadMatchingTeams"}));
}

TEST_F(TeamMatchEndToEnd, ALeaverBreaksUpAQueuedTeamMatchBeforeItStarts)
{
    UseScenario("team-leaver.json");
    const engine::Ref<Ingame_Socket> socket = JoinFoundRoom();
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return Pick() != nullptr && Pick()->p_teamPlayer(2) != nullptr &&
                   Pick()->p_teamPlayer(2)->p_isReadyShown();
        }));
    ASSERT_TRUE(PumpUntil([&] { return !socket; })) << "the leaver's notice ends the room";

    EXPECT_TRUE(Received("leftRoom"));
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "게임 이탈자로 인하여 매칭이 취소되었습니다.");
    EXPECT_EQ(presenter->boxes[0].title, "알림");
    EXPECT_EQ(Ingame::inst, nullptr) << "no match was built";
    EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene));
    ASSERT_TRUE(PumpUntil(
        []
        {
            const json connections = server->Control("GET", "match/connections");
            for (const auto& connection : connections["connections"])
                if (connection.value("open", false))
                    return false;
            return true;
        }))
        << "the match connection is closed";
}

// How a team match ends for the player's team (red, 1): the winning team number of "winTeam".
struct TeamOutcome
{
    const char* name;
    int32_t winTeamNumber;
    bool won; // a win and a draw play the win, a loss the defeat
};
void PrintTo(const TeamOutcome& outcome, std::ostream* out)
{
    *out << outcome.name;
}

class TeamMatchToTheEnd : public TeamMatchEndToEnd, public testing::WithParamInterface<TeamOutcome>
{
protected:
    // The queued road into the running match: the pick, the ready marks, "startGame", the final
    // teams, the countdown and the intro.
    void QueueIntoTheMatch()
    {
        UseScenario("team-queued.json");
        socket = JoinFoundRoom();
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                return Pick() != nullptr && Pick()->p_teamPlayer(2) != nullptr &&
                       Pick()->p_teamPlayer(2)->p_isReadyShown();
            }));
        Pick()->OnClick_Btn_Ready();
        ASSERT_TRUE(PumpUntil([&] { return Waiting()->p_waitRoomStatus() == QeE_STATE::COUNT_DOWN; }));
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheMatch());
        ASSERT_NE(Ingame::inst->game().Casting<TeamGameContext>(), nullptr);
        actionLogged = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, const std::string& text, const std::string&) { actionLog.push_back(text); });
    }
    bool ActionLogged(const std::string& line) const
    {
        return std::find(actionLog.begin(), actionLog.end(), line) != actionLog.end();
    }
    // The texts of the team alerts sent to the team-mates.
    static std::vector<std::string> TeamAlertTexts()
    {
        std::vector<std::string> texts;
        for (const json& envelope : ReceivedOf("alertTeam"))
            texts.push_back(envelope.at("param").at("option2").get<std::string>());
        return texts;
    }

    engine::Ref<Ingame_Socket> socket;
    engine::Subscription actionLogged;
    std::vector<std::string> actionLog;
};

TEST_P(TeamMatchToTheEnd, ADeathARevivalAndTheEndOfTheMatchRunToTheResultAndBackToTheLobby)
{
    const TeamOutcome& outcome = GetParam();
    server->Control("POST", "game/result", {{"answers", json::array({{{"battleResult", {{"rnk", 1}}}}})}});
    ASSERT_NO_FATAL_FAILURE(QueueIntoTheMatch());
    GameOverEffect* defeat = GameOverEffect::Instance();
    GameWinEffect* win = GameWinEffect::Instance();
    ASSERT_NE(defeat, nullptr);
    ASSERT_NE(win, nullptr);

    // Dace's blow kills the player: no defeat in a team match; once the HUD has settled the player
    // waits in the underground passage and the match goes on.
    Notify("fight",
           {{"enemyNickname", "Dace"},
            {"enemyInformation", {{"unn", "Dace"}, {"unb", 601}, {"tnb", 2}, {"ast", 20101}, {"hea", 90}, {"mha", 100}}},
            {"fightInfoList",
             json::array({{{"aif", {{"nn", "Dace"}, {"wpt", 1}, {"cht", 2}}},
                           {"dif", {{"nn", "Wren"}, {"wpt", 1}, {"cht", 3}, {"drr", {{"drt", 3}, {"knn", "Dace"}, {"kwi", 0}}}}},
                           {"fat", 1},
                           {"frt", 1},
                           {"tdm", 100.0},
                           {"hs", true}}})}});
    ASSERT_TRUE(PlayUntil([&] { return ActionLogged("사망하여 지하통로로 옮겨졌습니다."); })) << AllLogs();
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);
    EXPECT_EQ(defeat->p_loseCount(), 0);
    EXPECT_FALSE(defeat->IsOpened());

    // The revival: back in area 6 after the move, the gauge runs, the team-mates are told the
    // revive time cut to two decimals, and the no-move check starts when the gauge has run out.
    Notify("revive", {{"me", {{"unn", "Wren"}, {"ddc", 1}}},
                      {"fieldType", 6},
                      {"reviveTime", 1.456},
                      {"isNight", false},
                      {"fieldRestrictRemainSec", 90}});
    ASSERT_TRUE(PlayUntil([] { return !TeamAlertTexts().empty(); })) << AllLogs();
    EXPECT_EQ(TeamAlertTexts(), (std::vector<std::string>{"1.45"}));
    EXPECT_EQ(Ingame::inst->player().currentFieldType, 6);
    const auto* teamPlayer = dynamic_cast<const TeamPlayerContext*>(&Ingame::inst->player());
    ASSERT_NE(teamPlayer, nullptr);
    EXPECT_FALSE(teamPlayer->p_isDead());
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
    ASSERT_NE(PanelReviveGage::Instance(), nullptr);
    EXPECT_TRUE(PanelReviveGage::Instance()->IsOpened());
    ASSERT_TRUE(PlayUntil([] { return Ingame_Basic::Instance()->p_noMoveCheckField() == 6; })) << AllLogs();
    EXPECT_EQ(Ingame_Basic::Instance()->p_noMoveCheckField(), 6);
    EXPECT_EQ(Ingame_Basic::Instance()->p_noMoveCheckDeadCount(), 1);

    // The end: the result is fetched once, then the end panel leads to the result screen.
    Notify("winTeam", {{"winTeamNumber", outcome.winTeamNumber}, {"scoreRed", 4}, {"scoreBlue", 2}});
    ASSERT_TRUE(PlayUntil([] { return Ingame_Result::Instance()->p_result().has_value(); })) << AllLogs();
    EXPECT_EQ(QeNetworkManager::Instance().isGameWin, outcome.won);
    if (outcome.won)
    {
        ASSERT_TRUE(PlayUntil([&] { return win->IsOpened(); })) << AllLogs();
        ASSERT_EQ(win->p_teamWins().size(), 1u);
        EXPECT_EQ(win->p_teamWins()[0].outcome.winTeamNumber, outcome.winTeamNumber);
        EXPECT_FALSE(defeat->IsOpened());
        // The broadcast plays to its end button with the headline of the outcome, a draw's own.
        ASSERT_TRUE(PlayUntil([&] { return win->EnabledButton(); })) << AllLogs();
        const bool draw = outcome.winTeamNumber > 2;
        EXPECT_EQ(win->p_message() == LocalizationDB::Dynamic("무승부입니다"), draw);
        EXPECT_EQ(win->p_anim()->GetInteger("GameMode"), draw ? 3 : 2);
        const std::string dump = engine::ui::DumpUI({.under = win->Owner()});
        EXPECT_NE(dump.find(draw ? "\"" + LocalizationDB::Dynamic("무승부입니다") + "\"" : std::string("Lines/Line_Message")),
                  std::string::npos)
            << dump;
        win->OnBackKey();
        ASSERT_TRUE(PlayUntil([] { return Ingame_Result::Instance()->IsOpened(); })) << AllLogs();
    }
    else
    {
        ASSERT_TRUE(PlayUntil([&] { return defeat->IsOpened(); })) << AllLogs();
        ASSERT_TRUE(defeat->p_teamOutcome().has_value());
        EXPECT_EQ(defeat->p_teamOutcome()->winTeamNumber, outcome.winTeamNumber);
        EXPECT_TRUE(win->p_teamWins().empty());
        ASSERT_TRUE(PlayUntil([&] { return defeat->EnabledButton(); })) << AllLogs();
        EXPECT_EQ(defeat->p_anim()->GetInteger("GameMode"), 2);
        defeat->OnBackKey();
        ASSERT_TRUE(PlayUntil([] { return Ingame_Result::Instance()->IsOpened(); })) << AllLogs();
    }
    ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
    EXPECT_EQ(ResultRequests(), 1u);
    EXPECT_TRUE(Received("leftRoom"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TeamMatchToTheEnd,
                         testing::Values(TeamOutcome{"Win", 1, true}, TeamOutcome{"LossToTeamZero", 0, false},
                                         TeamOutcome{"Draw", 3, true}),
                         [](const testing::TestParamInfo<TeamOutcome>& info) { return std::string(info.param.name); });

} // namespace
