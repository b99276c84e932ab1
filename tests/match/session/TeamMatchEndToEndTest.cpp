// Queued team matches end to end against the test server's match socket: the matched room opens
// on the team pick, the team-mates' picks and ready marks arrive, the player declares ready,
// "readyTeamGame" and "startGame" end the pick, the final teams are reloaded and the countdown
// loads the match scene; and a queued team match that a leaver breaks up before it starts.
#include "MatchStartFixture.h"

#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaitingTeamParts.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/TeamGameContext.h"
#include "net/api/IApiErrorPresenter.h"
#include "support/ApiOnTestServer.h"
#include "support/QuietApiErrorPresenter.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

class BoxPresenter final : public vhtest::QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const override
    {
        return QeGameManager::Instance().IsLoadedScene(scene);
    }
};

class TeamMatchEndToEnd : public match_test::MatchStartFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        MatchStartFixture::SetUp();
        server->Reset();
        IApiErrorPresenter::Install(presenter);
        vhtest::UseApiOn(*server);
        EnterLobby();
        QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM;
    }
    void TearDown() override
    {
        IApiErrorPresenter::Install(nullptr);
        MatchStartFixture::TearDown();
    }
    void UseScenario(const std::string& file)
    {
        server->Control("POST", "match/scenario",
                        {{"file", std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/" + file}});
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
    std::vector<std::string> ReceivedMethods() const
    {
        std::vector<std::string> methods;
        const json received = server->Control("GET", "match/received");
        for (const auto& entry : received["envelopes"])
            if (entry.contains("envelope") && entry["envelope"].is_object())
                methods.push_back(entry["envelope"].value("method", ""));
        return methods;
    }
    bool Received(const std::string& method) const
    {
        const auto methods = ReceivedMethods();
        return std::find(methods.begin(), methods.end(), method) != methods.end();
    }
    bool PlayUntil(const std::function<bool()>& condition, double seconds)
    {
        return vhtest::PumpUntil(condition, [&] { Step(seconds); }, std::chrono::seconds(20));
    }
    static QeUIL_GameWaitingPart_TeamRoom* Pick()
    {
        QeUIL_GameWaiting* room = Waiting();
        return room != nullptr ? room->p_partTeamRoom() : nullptr;
    }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<BoxPresenter> presenter = std::make_shared<BoxPresenter>();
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
                   Pick() != nullptr && Pick()->p_teamPlayers()[0].filled;
        }));
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_GameWaiting_TeamRoom);
    EXPECT_EQ(Waiting()->p_waitRoomStatus(), QeE_STATE::SELECT_CHARACTER);
    QeUIL_GameWaitingPart_TeamRoom* pick = Pick();
    const auto& slots = pick->p_teamPlayers();
    EXPECT_EQ(slots[0].nickname, "Wren");
    EXPECT_EQ(slots[1].nickname, "Brisk");
    EXPECT_EQ(slots[2].nickname, "Corvo");
    EXPECT_EQ(slots[1].perkIdList, (std::vector<int32_t>{2101, 2102, 2103}));

    // A team-mate picks, another is ready.
    ASSERT_TRUE(PumpUntil([&] { return slots[1].characterClass == 8 && slots[2].ready; }));
    EXPECT_EQ(slots[1].skinType, 80102);
    EXPECT_EQ(slots[1].perkIdList, (std::vector<int32_t>{2201, 2202, 2203}));
    EXPECT_FALSE(slots[1].ready);
    EXPECT_TRUE(Received("teamReadyStatus"));

    // The player is ready; the server starts the match.
    pick->OnClick_Btn_Ready();
    ASSERT_TRUE(PumpUntil([&] { return pick->p_isReady() && slots[1].ready; }));
    ASSERT_TRUE(PumpUntil([&] { return Waiting()->p_waitRoomStatus() == QeE_STATE::COUNT_DOWN; }));
    EXPECT_NE(pick->p_remainTimeText().find("[FF0000FF]"), std::string::npos) << pick->p_remainTimeText();
    ASSERT_NE(Ingame::inst, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Received("reloadMatchingTeams"); }));

    // The final teams, red first, arrive and the countdown loads the match.
    ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::Ingame); }, 0.1));
    const TeamGameContext* team = Ingame::inst->game().Casting<TeamGameContext>();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->GetTeamNumber(), 1);
    EXPECT_TRUE(team->IsMyTeamPlayer("Brisk"));
    EXPECT_TRUE(team->IsMyTeamPlayer("Corvo"));
    EXPECT_FALSE(team->IsMyTeamPlayer("Dace"));
    EXPECT_EQ(team->GetTeamInventory().size(), 3u);
    EXPECT_TRUE(socket) << "the socket object lives on into the match";
    const auto methods = ReceivedMethods();
    const std::vector<std::string> road{"joinMatchedRoom", "teamReadyStatus", "ready2Start", "reloadMatchingTeams"};
    auto at = methods.begin();
    for (const std::string& method : road)
    {
        at = std::find(at, methods.end(), method);
        EXPECT_NE(at, methods.end()) << method << " in order";
    }
}

TEST_F(TeamMatchEndToEnd, ALeaverBreaksUpAQueuedTeamMatchBeforeItStarts)
{
    UseScenario("team-leaver.json");
    const engine::Ref<Ingame_Socket> socket = JoinFoundRoom();
    ASSERT_TRUE(PumpUntil([&] { return Pick() != nullptr && Pick()->p_teamPlayers()[2].ready; }));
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

} // namespace
