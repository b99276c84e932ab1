// Entering a room on a fresh socket object, end to end: the seat routes and the match socket of
// the test server, the real socket and waiting-room templates, the screen manager of the lobby.
#include "LobbyRoomFixture.h"

#include "app/ApiErrorPresenter.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/RoomComponents.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/Socket_Notification.h"
#include "match/session/client/IngameClient.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/Character.h"
#include "model/records/IngameServerInfo.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "services/QeGameManager.h"
#include "startup/steps/StartComponents.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/Pump.h"
#include "support/ResourceFixture.h"
#include "support/TestServer.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// Enters rooms through the static Ingame_Socket entries and compares what the server received with
// what the screen, the managers and the socket object hold afterwards. A typical test scripts the
// server's answers, creates a socket object, calls one entry and pumps frames until the waiting
// room, a message box or a log line shows up. That order matters: the entry returns false without
// a socket object, and its reply must be scripted before the request goes out. The number here is
// the signed-in player's, which the scripted character list and the observer cases reuse to tell
// "me" from the others.
constexpr int64_t kMe = 501;

// The helpers ask the server again on each call and cache nothing, so a later call can return more
// than an earlier one. Table tests call server->Reset() and clear the recorder themselves for each
// case, since SetUp runs once per test and not once per row.
class RoomEntry : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby(presenter);
        SignIn("Wren", kMe);
        // An empty object leaves the room routes at their default answers, which hand out the seat
        // key "seat-1". Tests that need another seat post fields such as isChatRestricted or
        // address over it.
        server->Control("POST", "game/room", json::object());
    }
    void TearDown() override { LeaveLobby(); }
    // Puts back state that outlives a single test: the manager singletons, two static flags and
    // the loaded scenarios. Ready rooms and a chat-restricted seat turn p_isBlockChat on, and a
    // left-over secretRoomKey or open screen would make the next test pass or fail for the wrong
    // reason.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeUIL_GameWaiting::p_isBlockChat = false;
        QeTutorialManager::isTutorial = false;
        ScenarioLoader::Clear();
    }

    std::string MatchUrl() const
    {
        return "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room";
    }
    // Builds the seat that the ready-room and tutorial entries take as an argument instead of
    // asking a seat route for it. The key must reach the server unchanged as battleSeatKey.
    M::IngameServerInfo Seat(const std::string& key = "seat-ready") const
    {
        return {MatchUrl(), key, "ROOM-R"};
    }

    // Maps a match method's name to its scripted reply: {"result": ...} grants the request, while
    // {"code": 4106, "msg": ...} refuses it.
    void Scenario(const json& methods) { server->Control("POST", "match/scenario", {{"methods", methods}}); }
    // The envelopes the match socket received, parsed.
    std::vector<json> Received()
    {
        std::vector<json> envelopes;
        const json received = server->Control("GET", "match/received");
        // Entries without a JSON object as their envelope are skipped. An empty result therefore
        // means that no parsed message arrived, not that no connection was made; tests that care
        // about the connection ask match/connections.
        for (const auto& entry : received["envelopes"])
            if (entry.contains("envelope") && entry["envelope"].is_object())
                envelopes.push_back(entry["envelope"]);
        return envelopes;
    }
    std::vector<json> ReceivedOf(const std::string& method)
    {
        std::vector<json> found;
        // value() throws on anything but an object, which Received() has already filtered for. An
        // envelope without a method reads as "" and so matches no real name.
        for (const json& envelope : Received())
            if (envelope.value("method", "") == method)
                found.push_back(envelope);
        return found;
    }
    // Each check is a request to the server, made between pumped frames. Once this returns true,
    // ReceivedOf(method)[0] can be read.
    bool WaitForMethod(const std::string& method)
    {
        return PumpUntil([&] { return !ReceivedOf(method).empty(); });
    }
    // The seats handed out by the room routes, with the request body of each. A server reset
    // starts the list over, which is why each case of a table can expect exactly one entry.
    json Granted() { return server->Control("GET", "game/room")["granted"]; }
    std::string AllLogs() const { return logs->Text(); }

    // Makes the socket object that the static entries then work on. The check is an EXPECT because
    // a GoogleTest ASSERT cannot be used in a function that returns a value, so a null pointer
    // still reaches the caller. Where the object may be destroyed during a test, the caller keeps
    // it in an engine::Ref, which turns false when that happens.
    Ingame_Socket* NewSocket(const std::string& name = "Ingame_Socket_Room")
    {
        Ingame_Socket* socket = QeNetworkManager::Instance().CreateSocket(name);
        EXPECT_NE(socket, nullptr);
        return socket;
    }
    static QeUIL_GameWaiting* Waiting()
    {
        return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    }
    // Needs both the room status and the current UI scene. A matched team room shows the same
    // scene with the status SELECT_CHARACTER, so it does not count as open here and its test waits
    // for the notification component instead.
    static bool WaitingOpen()
    {
        QeUIL_GameWaiting* waiting = Waiting();
        return waiting != nullptr && waiting->p_waitRoomStatus() == QeE_STATE::WAIT &&
               QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_GameWaiting;
    }
    static std::string LabelText(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* object = root != nullptr ? root->FindDescendant(name) : nullptr;
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : std::string("<none>");
    }

    // The order and numbers are relied on by index: [0] is Bram (7), [1] is the host Ilse (8), [2]
    // is the signed-in player, who is not the host. Tests that change the owner flip "hst" at
    // these positions.
    static json Characters()
    {
        return json::array({{{"unm", 7}, {"unn", "Bram"}, {"hst", false}, {"tnm", 1}},
                            {{"unm", 8}, {"unn", "Ilse"}, {"hst", true}, {"tnm", 2}},
                            {{"unm", kMe}, {"unn", "Wren"}, {"hst", false}, {"tnm", 1}}});
    }
    // JSON object keys are strings, so the maps name user 8 as "8" although the list holds the
    // number. An observer number of 0 stands for no observer, whatever the nickname says. Joins
    // may pass an empty roomKey, as the client already knows the key it asked for.
    static json RoomResult(const std::string& roomKey, const std::string& observerNick = "",
                           int64_t observerNum = 0)
    {
        return {{"characters", Characters()},
                {"userPerkListMap", {{"8", {3, 4}}}},
                {"userTitleListMap", {{"8", 12}}},
                {"userMatchingCardListMap", {{"7", 5}}},
                {"roomKey", roomKey},
                {"observerNickName", observerNick},
                {"observerUserNum", observerNum}};
    }

    // The two regions travel to the seat route as "tll". A create must send them as they are; a
    // join made from an invitation must send the invitation's region in their place.
    static M::BattleOptionParam Options()
    {
        M::BattleOptionParam options;
        options.targetLocationList = {"KR", "JP"};
        options.perkIds = {1, 2};
        return options;
    }

    // Shared with the lobby through EnterLobby, while the test keeps its own hold to read the
    // recorded loading calls and message boxes.
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    // As a member it is built before SetUp and destroyed after TearDown, so the fakes are still in
    // place while LeaveLobby runs.
    engine::ScopedFakeServices services;
};

// The title and password leave in the createOpenRoom message as openRoomInfo's "ttl" and "pwd".
// The room key set here is not the one shown after a create, which comes from the server's reply.
M::BroadcastReadyRoom ReadyRoom(const std::string& title, const std::string& password = "")
{
    M::BroadcastReadyRoom room;
    room.roomKey = "ROOM-R";
    room.title = title;
    room.playMode = PlayMode::HIDDEN;
    room.password = password;
    return room;
}

// ---- Each entry end to end ----

TEST_F(RoomEntry, EachEntryAsksItsSeatSendsItsRoomRequestAndOpensTheWaitingRoom)
{
    struct Case
    {
        const char* name;
        std::function<bool(RoomEntry&)> enter;
        // The seat route asked, or empty for entries that come with their seat.
        std::string seatPath;
        std::string method;
        json param;
        // The room key the waiting room shows and keeps.
        std::string roomKey;
    };
    // HIDDEN travels as 10 and the scenario's NORMAL as 20, in the route, in battleMode or in
    // both. Every reply carries "ROOM-NEW", but only the creating entries take it over: the joins
    // must keep the key they asked for, "ROOM-J" or "ROOM-R".
    const Case cases[] = {
        {"CreatePrivateRoom",
         [](RoomEntry&) { return Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN); },
         "/api/ingame/create/10",
         "createRoom",
         {{"battleSeatKey", "seat-1"}, {"battleMode", 10}},
         "ROOM-NEW"},
        {"JoinPrivateRoom",
         [](RoomEntry&) { return Ingame_Socket::JoinPrivateRoom(Options(), "ROOM-J", PlayMode::HIDDEN); },
         "/api/ingame/join/10/ROOM-J",
         "joinRoom",
         {{"roomKey", "ROOM-J"}, {"battleSeatKey", "seat-1"}},
         "ROOM-J"},
        {"JoinScenario",
         [](RoomEntry&) { return Ingame_Socket::JoinScenario(31, PlayMode::NORMAL); },
         "/api/scenario/31/start",
         "createRoom",
         {{"battleSeatKey", "seat-1"}, {"battleMode", 20}},
         "ROOM-NEW"},
        {"CreateReadyRoom",
         [this](RoomEntry&) {
             // Seat() reads the server's port from the fixture, hence the captured this. Options()
             // is static, so the cases above capture nothing.
             return Ingame_Socket::CreateReadyRoom(ReadyRoom("Friday brawl"), Seat(), PlayMode::HIDDEN,
                                                   false);
         },
         "",
         "createOpenRoom",
         {{"battleSeatKey", "seat-ready"}},
         "ROOM-NEW"},
        {"JoinReadyRoom",
         [this](RoomEntry&)
         { return Ingame_Socket::JoinReadyRoom(Seat(), "ROOM-R", PlayMode::HIDDEN, false); },
         "",
         "joinOpenRoom",
         {{"battleSeatKey", "seat-ready"}, {"roomKey", "ROOM-R"}},
         "ROOM-R"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        server->Control("POST", "game/room", json::object());
        Scenario({{c.method, {{"result", RoomResult("ROOM-NEW")}}}});
        presenter->loading.clear();
        const engine::Ref<Ingame_Socket> held(NewSocket());
        ASSERT_TRUE(held);
        ASSERT_TRUE(c.enter(*this));
        // From the second case on, WaitingOpen() can still be true from the room before, as the
        // screen is not left in between. The component on the newly made socket is what proves
        // that this entry has finished. "held &&" comes first because the object could be
        // destroyed while frames run.
        ASSERT_TRUE(PumpUntil([&] { return WaitingOpen() && held && held->p_notification() != nullptr; }))
            << AllLogs();

        const json granted = Granted();
        if (c.seatPath.empty())
            EXPECT_TRUE(granted.empty());
        else
        {
            ASSERT_EQ(granted.size(), 1u);
            // The seat request must be the newest one recorded, so this also fails if the entry
            // asks another API route after it.
            EXPECT_EQ(server->Control("GET", "requests")["requests"].back()["url"], c.seatPath);
        }
        const std::vector<json> sent = ReceivedOf(c.method);
        ASSERT_EQ(sent.size(), 1u);
        json param = sent[0]["param"];
        // The room info is checked by its title and then removed from this copy, so that the rest
        // can be compared exactly. With the exact comparison, an extra field fails the case as
        // much as a missing one.
        if (c.method == "createOpenRoom")
        {
            EXPECT_EQ(param["openRoomInfo"]["ttl"], "Friday brawl");
            param.erase("openRoomInfo");
        }
        EXPECT_EQ(param, c.param);

        QeUIL_GameWaiting* waiting = Waiting();
        EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_GameWaiting_Normal);
        EXPECT_EQ(LabelText(waiting->Owner(), "Label_RoomCode"), "방 코드 : " + c.roomKey);
        EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, c.roomKey);
        EXPECT_EQ(LabelText(waiting->Owner()->FindDescendant("Sprite_ObserverOwner"), "Label_Nickname"), "Ilse");
        EXPECT_FALSE(waiting->p_isOwner());
        const auto& players = waiting->p_joinedUserCharacters();
        ASSERT_EQ(players.size(), 3u);
        // Players keep the order of the server's list, so players[1] is user 8, the one with perks
        // and a title, and players[0] is user 7, the one with a matching card. Find returns a
        // pointer, which is checked before it is read.
        ASSERT_NE(waiting->p_perkDic().Find(players[1]->userNum), nullptr);
        EXPECT_EQ(*waiting->p_perkDic().Find(players[1]->userNum), (std::vector<int32_t>{3, 4}));
        ASSERT_NE(waiting->p_titleDic().Find(players[1]->userNum), nullptr);
        EXPECT_EQ(*waiting->p_titleDic().Find(players[1]->userNum), 12);
        ASSERT_NE(waiting->p_matchingCardDic().Find(players[0]->userNum), nullptr);
        EXPECT_EQ(*waiting->p_matchingCardDic().Find(players[0]->userNum), 5);
        EXPECT_TRUE(held->IsStartedFromLobby());
        EXPECT_TRUE(held->IsPinging());
        EXPECT_FALSE(held->BanExitResult);
        EXPECT_FALSE(presenter->LoadingShown());
        Socket_Notification* component = held->p_notification();
        // dynamic_cast also succeeds for derived classes, so this check alone would not rule out
        // the team or the observer component. The next two do.
        EXPECT_NE(dynamic_cast<Ingame_Socket_Notification*>(component), nullptr);
        EXPECT_EQ(dynamic_cast<Team_Socket_Notification*>(component), nullptr);
        EXPECT_EQ(dynamic_cast<Observer_Socket_Notification*>(component), nullptr);
    }
}

TEST_F(RoomEntry, TheWaitingRoomShowsTheCodeTheOwnerAndThePlayersInItsPart)
{
    Scenario({{"createRoom", {{"result", RoomResult("ROOM-NEW")}}}});
    ASSERT_NE(NewSocket(), nullptr);
    ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN));
    ASSERT_TRUE(PumpUntil(WaitingOpen)) << AllLogs();
    ASSERT_FALSE(presenter->loading.empty());
    EXPECT_EQ(presenter->loading.front(), "show 10");

    engine::SceneObject* screen = Waiting()->Owner();
    EXPECT_EQ(LabelText(screen, "Label_RoomCode"), "방 코드 : ROOM-NEW");
    engine::SceneObject* part = Waiting()->p_partNormal()->Owner();
    EXPECT_TRUE(part->ActiveSelf());
    EXPECT_EQ(LabelText(screen->FindDescendant("Sprite_ObserverOwner"), "Label_Nickname"), "Ilse");
    // Items follow the list's index: Bram is 0 and Wren is 2, so with three players Item_3 is the
    // first empty seat. The search starts at the part so that an item of the same name elsewhere
    // on the screen cannot answer.
    EXPECT_EQ(LabelText(part->FindDescendant("Item_0"), "Label_UserName"), "Bram");
    EXPECT_EQ(LabelText(part->FindDescendant("Item_2"), "Label_UserName"), "Wren");
    EXPECT_FALSE(part->FindDescendant("Item_3")->ActiveSelf()) << "a seat without a player is hidden";
    // The owner is another player: the owner controls stay off.
    EXPECT_FALSE(Waiting()->p_isOwner());
    // The options went to the seat route as they were given.
    EXPECT_EQ(Granted()[0]["body"]["tll"], json::array({"KR", "JP"}));
}

TEST_F(RoomEntry, AnInvitationsRegionReplacesTheTargetRegionsOfAJoin)
{
    // The invitation lives in the player info singleton, not in the call's arguments, so it must
    // be set before the entry builds its seat request. The region replaces the whole list: ["KR",
    // "JP"] becomes ["SG"], with nothing appended.
    QePlayerInfo::Instance().p_Invited = true;
    QePlayerInfo::Instance().p_invitationRegion = std::string("SG");
    Scenario({{"joinRoom", {{"result", RoomResult("")}}}});
    ASSERT_NE(NewSocket(), nullptr);
    ASSERT_TRUE(Ingame_Socket::JoinPrivateRoom(Options(), "ROOM-J", PlayMode::HIDDEN));
    ASSERT_TRUE(PumpUntil(WaitingOpen)) << AllLogs();
    EXPECT_EQ(Granted()[0]["body"]["tll"], json::array({"SG"}));
}

TEST_F(RoomEntry, ModeAndObserverDecideThePartTheOwnerLineAndTheNotificationComponent)
{
    enum class Kind
    {
        Match,
        Team,
        Observer
    };
    struct Case
    {
        const char* name;
        PlayMode mode;
        json result;
        QeE_UI_PART part;
        bool observed;
        std::string ownerNick;
        int64_t ownerNum;
        Kind kind;
    };
    // Two ways to have no owner: a list in which nobody is the host, and a reply that lacks the
    // list altogether. Both must leave the owner line empty and still open the room.
    json noHost = RoomResult("ROOM-NEW");
    for (auto& character : noHost["characters"])
        character["hst"] = false;
    json noList = RoomResult("ROOM-NEW");
    noList.erase("characters");
    // An observer counts only with a user number, so "Wren" with 0 leaves the host Ilse (8) as
    // owner. The component depends on who observes: Oda (90) puts the room in observer mode, yet
    // this player keeps the plain match component. When the signed-in player observes, the
    // observer component wins even in a team room.
    const Case cases[] = {
        {"the signed-in player observes", PlayMode::HIDDEN, RoomResult("ROOM-NEW", "Wren", kMe),
         QeE_UI_PART::L_GameWaiting_Normal, true, "Wren", kMe, Kind::Observer},
        {"another player observes", PlayMode::HIDDEN, RoomResult("ROOM-NEW", "Oda", 90),
         QeE_UI_PART::L_GameWaiting_Normal, true, "Oda", 90, Kind::Match},
        {"an observer nickname without a user number is none", PlayMode::HIDDEN,
         RoomResult("ROOM-NEW", "Wren", 0), QeE_UI_PART::L_GameWaiting_Normal, false, "Ilse", 8, Kind::Match},
        {"no host in the list", PlayMode::HIDDEN, noHost, QeE_UI_PART::L_GameWaiting_Normal, false, "", 0,
         Kind::Match},
        {"no list", PlayMode::HIDDEN, noList, QeE_UI_PART::L_GameWaiting_Normal, false, "", 0, Kind::Match},
        {"a team room", PlayMode::TEAM_PRIVATE, RoomResult("ROOM-NEW"), QeE_UI_PART::L_GameWaiting_Team,
         false, "Ilse", 8, Kind::Team},
        {"a team room watched by the player", PlayMode::TEAM_PRIVATE, RoomResult("ROOM-NEW", "Wren", kMe),
         QeE_UI_PART::L_GameWaiting_Team, true, "Wren", kMe, Kind::Observer},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The screen is not left between the cases: the room before goes the way a left room's
        // clearing takes it, without an observing host.
        if (QeUIL_GameWaiting* before = Waiting())
            before->SetObserver(false, std::string(), 0);
        server->Reset();
        server->Control("POST", "game/room", json::object());
        Scenario({{"createRoom", {{"result", c.result}}}});
        const engine::Ref<Ingame_Socket> socket(NewSocket());
        ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(Options(), c.mode));
        ASSERT_TRUE(PumpUntil([&] { return WaitingOpen() && socket && socket->p_notification() != nullptr; }))
            << AllLogs();
        QeUIL_GameWaiting* waiting = Waiting();
        EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), c.part);
        EXPECT_EQ(waiting->p_isObserverMode(), c.observed);
        EXPECT_EQ(LabelText(waiting->Owner()->FindDescendant("Sprite_ObserverOwner"), "Label_Nickname"), c.ownerNick);
        // The number is compared only in observer mode. In the other cases ownerNum is the host's
        // number, or 0 without a host, and says nothing about an observer.
        if (c.observed)
        {
            EXPECT_EQ(waiting->p_observerUserNum(), c.ownerNum);
        }
        // The observing host owns the room's controls as an owner does.
        EXPECT_EQ(waiting->p_isOwner(), c.ownerNum == kMe);
        Socket_Notification* component = socket->p_notification();
        switch (c.kind)
        {
        case Kind::Observer:
            EXPECT_NE(dynamic_cast<Observer_Socket_Notification*>(component), nullptr);
            break;
        case Kind::Team:
            EXPECT_NE(dynamic_cast<Team_Socket_Notification*>(component), nullptr);
            break;
        case Kind::Match:
            EXPECT_EQ(dynamic_cast<Team_Socket_Notification*>(component), nullptr);
            EXPECT_EQ(dynamic_cast<Observer_Socket_Notification*>(component), nullptr);
            break;
        }
    }
}

TEST_F(RoomEntry, AWaitingRoomOwnedByThePlayerGivesItTheOwnerControls)
{
    json result = RoomResult("ROOM-NEW");
    // The host flag moves from Ilse to the signed-in player. Clearing it at [1] first keeps a
    // single host in the list, so the expected owner does not depend on which host would be picked
    // from two.
    result["characters"][1]["hst"] = false;
    result["characters"][2]["hst"] = true;
    Scenario({{"createRoom", {{"result", result}}}});
    ASSERT_NE(NewSocket(), nullptr);
    ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN));
    ASSERT_TRUE(PumpUntil(WaitingOpen)) << AllLogs();
    EXPECT_EQ(LabelText(Waiting()->Owner()->FindDescendant("Sprite_ObserverOwner"), "Label_Nickname"), "Wren");
    EXPECT_TRUE(Waiting()->p_isOwner());
}

TEST_F(RoomEntry, NotificationKeepsTheFirstComponentAndStartsOneMoreRoutine)
{
    Ingame_Socket* socket = NewSocket();
    ASSERT_NE(socket, nullptr);
    socket->Notification(PlayMode::TEAM, false);
    Socket_Notification* first = socket->p_notification();
    ASSERT_NE(dynamic_cast<Team_Socket_Notification*>(first), nullptr);
    // These arguments would call for an observer component on a fresh socket. The existing team
    // component must stay, because the first call decides.
    socket->Notification(PlayMode::HIDDEN, true);
    EXPECT_EQ(socket->p_notification(), first);
    // An unchanged pointer would not show a second component attached beside the first, so the
    // object itself is searched too.
    EXPECT_EQ(socket->Owner()->GetComponent<Observer_Socket_Notification>(), nullptr);
}

TEST_F(RoomEntry, ATutorialRoomStartsAtOnceWithoutAWaitingRoom)
{
    // Both replies are scripted up front because the client sends startRoom by itself, using the
    // room key "ROOM-T" from the first reply.
    Scenario({{"createTutorialRoom", {{"result", RoomResult("ROOM-T")}}}, {"startRoom", {{"code", 200}}}});
    const engine::Ref<Ingame_Socket> socket(NewSocket());
    ASSERT_TRUE(Ingame_Socket::CreateTutorialRoom(3, PlayMode::TUTORIAL, Seat("seat-tut")));
    ASSERT_TRUE(WaitForMethod("startRoom")) << AllLogs();
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. TUTORIAL travels as 60, and the 3 given to the entry is not part of this message.
    EXPECT_EQ(ReceivedOf("createTutorialRoom")[0]["param"],
              (json{{"battleSeatKey", "seat-tut"}, {"battleMode", 60}}));
    EXPECT_EQ(ReceivedOf("startRoom")[0]["param"], (json{{"roomKey", "ROOM-T"}}));
    // The server records startRoom before the client has its answer. Waiting for the log line
    // makes the checks below run after the reply, when a waiting room would have had its chance to
    // open.
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("[StartRoom] Success"); }));
    EXPECT_NE(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
    EXPECT_EQ(Waiting()->p_waitRoomStatus(), QeE_STATE::NONE);
    EXPECT_FALSE(presenter->LoadingShown());
}

TEST_F(RoomEntry, ATutorialRoomWithoutASeatIsLoggedAndIgnored)
{
    ASSERT_NE(NewSocket(), nullptr);
    EXPECT_FALSE(Ingame_Socket::CreateTutorialRoom(3, PlayMode::TUTORIAL, std::nullopt));
    EXPECT_TRUE(logs->Contains("IngameServerInfo is null."));
    // A few frames give a connection that was started anyway the time to show up before the
    // server's list is read.
    RunFrames(3);
    EXPECT_TRUE(server->Control("GET", "match/connections")["connections"].empty());
}

TEST_F(RoomEntry, ReadyRoomsSetTheChatBlockAndLeaveTheTutorial)
{
    // Set beforehand so that there is something to clear. Both flags are checked right after the
    // call, before a frame is pumped: the entry sets them itself and does not wait for the server.
    QeTutorialManager::isTutorial = true;
    Scenario({{"joinOpenRoom", {{"result", RoomResult("")}}}});
    ASSERT_NE(NewSocket(), nullptr);
    ASSERT_TRUE(Ingame_Socket::JoinReadyRoom(Seat(), "ROOM-R", PlayMode::HIDDEN, true));
    EXPECT_TRUE(QeUIL_GameWaiting::p_isBlockChat);
    EXPECT_FALSE(QeTutorialManager::isTutorial);
    ASSERT_TRUE(PumpUntil(WaitingOpen)) << AllLogs();
    EXPECT_TRUE(logs->Contains("ReadyRoom Connected"));
}

TEST_F(RoomEntry, TheSeatsChatRestrictionBlocksTheRoomsChat)
{
    // Here the block comes with the seat's answer and not from an argument, so it can be checked
    // only once the room is open.
    server->Control("POST", "game/room", {{"isChatRestricted", true}});
    Scenario({{"createRoom", {{"result", RoomResult("ROOM-NEW")}}}});
    ASSERT_NE(NewSocket(), nullptr);
    ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN));
    ASSERT_TRUE(PumpUntil(WaitingOpen)) << AllLogs();
    EXPECT_TRUE(QeUIL_GameWaiting::p_isBlockChat);
}

// ---- The matched room ----

TEST_F(RoomEntry, AMatchedRoomJoinsWithItsSeatFillsTheRoomAndAttachesTheComponent)
{
    struct Case
    {
        const char* name;
        bool fromTitle;
        int battleMode;
        bool indicatorWaits;
    };
    // Mode 40 is the team queue and 20 the normal one. The last case has the indicator object but
    // never starts it, which must be logged and must not stop the join.
    const Case cases[] = {
        {"from the lobby, a team queue with the indicator waiting", false, 40, true},
        {"from the title", true, 20, false},
        {"a team queue whose indicator no longer waits", false, 40, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        json result = RoomResult("");
        // JoinMatchedRoom takes no play mode, so the reply's battleMode is what decides between
        // the team and the plain component.
        result["battleMode"] = c.battleMode;
        result["myTeamNumber"] = 2;
        Scenario({{"joinMatchedRoom", {{"result", result}}}});
        engine::SceneObject* lobby = engine::SceneObject::Create("Lobby_WaitingMatch");
        QeUIL_MatchingUI* indicator = lobby->AddComponent<QeUIL_MatchingUI>();
        if (c.indicatorWaits)
            indicator->StartWaiting(static_cast<PlayMode>(c.battleMode));
        // Without this, the "[JoinMatchedRoom]" line of an earlier case would satisfy the check of
        // a later one.
        logs->Clear();

        const engine::Ref<Ingame_Socket> socket(NewSocket("Ingame_Socket_Matched"));
        ASSERT_TRUE(Ingame_Socket::JoinMatchedRoom(c.fromTitle, kMe, "ROOM-M", MatchUrl(), "seat-matched"));
        ASSERT_TRUE(PumpUntil([&] { return socket && socket->p_notification() != nullptr; })) << AllLogs();
        EXPECT_EQ(ReceivedOf("joinMatchedRoom")[0]["param"],
                  (json{{"userNum", kMe}, {"roomKey", "ROOM-M"}, {"battleSeatKey", "seat-matched"}}));
        EXPECT_EQ(socket->IsStartedFromLobby(), !c.fromTitle);
        EXPECT_TRUE(socket->IsPinging());
        EXPECT_EQ(Waiting()->p_joinedUserCharacters().size(), 3u);
        if (c.battleMode == 40)
        {
            // The character list puts the signed-in player in team 1, so a 2 here can only come
            // from the reply's myTeamNumber.
            EXPECT_EQ(Waiting()->p_partTeamRoom()->p_myTeamNumber(), 2) << "the pick takes the player's team";
        }
        EXPECT_TRUE(logs->Contains("[JoinMatchedRoom]"));
        const bool team = c.battleMode == 40;
        EXPECT_EQ(dynamic_cast<Team_Socket_Notification*>(socket->p_notification()) != nullptr, team);
        // The line is expected only in the third case. In the first the indicator waits, and in
        // the second the mode is 20, so team is false.
        EXPECT_EQ(logs->Contains("Lobby_WaitingMatch.inst is not waiting"), team && !c.indicatorWaits);
        if (c.indicatorWaits)
        {
            EXPECT_FALSE(indicator->IsWaiting(false));
            EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
            EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_GameWaiting_TeamRoom);
            EXPECT_EQ(Waiting()->p_waitRoomStatus(), QeE_STATE::SELECT_CHARACTER);
        }
        // Removed at once so that the next case creates its indicator without this one still
        // around.
        engine::DestroyImmediate(lobby);
    }
}

TEST_F(RoomEntry, ARefusedMatchedRoomClearsTheScenariosAndLeavesTheClientOpen)
{
    // One scenario is loaded first, since IsEmpty() would otherwise hold without any clearing.
    ScenarioLoader::Instance().Append(Varnholt::Model::ScenarioInfo{"opening", {}, {}, {}, {}});
    Scenario({{"joinMatchedRoom", {{"code", 4106}, {"msg", "no room"}}}});
    const engine::Ref<Ingame_Socket> socket(NewSocket());
    ASSERT_TRUE(Ingame_Socket::JoinMatchedRoom(false, kMe, "ROOM-M", MatchUrl(), "seat-matched"));
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << AllLogs();
    EXPECT_EQ(presenter->boxes[0].message, "알 수 없는 오류로 인해 방에 입장할 수 없습니다.");
    EXPECT_TRUE(ScenarioLoader::IsEmpty());
    ASSERT_TRUE(socket);
    // Unlike a refused createRoom, which closes the client, a refused matched join leaves the
    // connection up.
    EXPECT_EQ(socket->p_ingameClient()->State(), IngameClientStates::Connected);
    EXPECT_EQ(socket->p_notification(), nullptr);
}

TEST_F(RoomEntry, TheErrorHandlingsJoinReachesTheMatchServerAsARejoinFromTheTitle)
{
    json result = RoomResult("");
    result["battleMode"] = 20;
    Scenario({{"joinMatchedRoom", {{"result", result}}}});
    ApiErrorPresenter errorPresenter;
    errorPresenter.JoinMatchedRoom("Ingame_Socket_RejoinMatched", kMe, "ROOM-M", MatchUrl(), "seat-rejoin");
    // The presenter makes the socket object itself under the name it was given, so the test
    // fetches it from the manager afterwards instead of calling NewSocket.
    const engine::Ref<Ingame_Socket> socket(QeNetworkManager::Instance().p_socket());
    ASSERT_TRUE(socket);
    EXPECT_EQ(socket->Name(), "Ingame_Socket_RejoinMatched");
    ASSERT_TRUE(PumpUntil([&] { return socket && socket->p_notification() != nullptr; })) << AllLogs();
    EXPECT_EQ(ReceivedOf("joinMatchedRoom")[0]["param"]["battleSeatKey"], "seat-rejoin");
    EXPECT_FALSE(socket->IsStartedFromLobby()) << "the match scene sends its ready request at once";
}

// ---- Refusals and failures ----

TEST_F(RoomEntry, ARefusedRoomReplyGoesThroughTheFailureTableAndClosesTheClient)
{
    struct Case
    {
        int code;
        std::string message;
        bool socketGone;
    };
    // The server sends the same text with each code. Codes 4106 and 4098 replace it with a fixed
    // message, while 4555 has none and shows the server's words. Only 4098 also destroys the
    // socket object and clears the stored room key, which is why "OLD" is set below: it must
    // survive the other two.
    const Case cases[] = {
        {4106, "알 수 없는 오류로 인해 방에 입장할 수 없습니다.", false},
        {4098, "강퇴당한 방입니다.", true},
        {4555, "the server's own words", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        server->Reset();
        server->Control("POST", "game/room", json::object());
        Scenario({{"createRoom", {{"code", c.code}, {"msg", "the server's own words"}}}});
        presenter->boxes.clear();
        QeNetworkManager::Instance().secretRoomKey = "OLD";
        const engine::Ref<Ingame_Socket> socket(NewSocket());
        ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN));
        ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << AllLogs();
        EXPECT_EQ(presenter->boxes[0].message, c.message);
        EXPECT_FALSE(presenter->LoadingShown());
        EXPECT_NE(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
        // The box can appear before the client has closed or the object is destroyed, so some time
        // passes before either is checked.
        RunFor(0.2);
        EXPECT_EQ(!socket, c.socketGone);
        if (socket)
        {
            EXPECT_NE(socket->p_ingameClient()->State(), IngameClientStates::Connected);
            EXPECT_EQ(socket->p_notification(), nullptr);
        }
        EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, c.socketGone ? "" : "OLD");
    }
}

TEST_F(RoomEntry, ASeatRouteThatFailsShowsTheServersMessageAndKeepsTheSocketObject)
{
    struct Case
    {
        const char* name;
        // The route is written as a pattern with placeholders, not as the URL of one request. The
        // failure is either a refusal inside the envelope ("cod") or a plain HTTP status; an empty
        // message below means that any text will do, as long as there is one.
        std::string route;
        json failure;
        std::function<bool()> enter;
        std::string message;
    };
    const Case cases[] = {
        // A refusal shows the code's name, as every refusal of the API does.
        {"an envelope refusal of a create",
         "/ingame/create/{mode}",
         {{"cod", 10004}, {"msg", "full"}},
         [] { return Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN); },
         "BATTLE_ROOM_CAPACITY_EXCEEDS"},
        {"an HTTP failure of a join",
         "/ingame/join/{mode}/{roomKey}",
         {{"status", 503}},
         [] { return Ingame_Socket::JoinPrivateRoom(Options(), "ROOM-J", PlayMode::HIDDEN); },
         ""},
        {"an envelope refusal of a scenario",
         "/scenario/{taskNum}/start",
         {{"cod", 10160}, {"msg", "no room"}},
         [] { return Ingame_Socket::JoinScenario(31, PlayMode::NORMAL); },
         "CANNOT_FIND_GAME_ROOM"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        server->Control("POST", "game/room", json::object());
        json failure = c.failure;
        failure["route"] = c.route;
        server->Control("POST", "game/room/fail", failure);
        presenter->boxes.clear();
        presenter->loading.clear();
        const engine::Ref<Ingame_Socket> socket(NewSocket());
        // The entry returns true although the seat is refused later: its result only says that the
        // attempt has started.
        ASSERT_TRUE(c.enter());
        ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << AllLogs();
        const ApiBox& box = presenter->boxes[0];
        if (!c.message.empty())
            EXPECT_EQ(box.message, c.message);
        else
            EXPECT_FALSE(box.message.empty());
        EXPECT_EQ(box.title, std::optional<std::string>("실패"));
        EXPECT_EQ(box.kind, ApiBoxKind::OK);
        // A second box for the same failure would come after the first, so the count is taken a
        // second later.
        RunFor(1.0);
        EXPECT_EQ(presenter->boxes.size(), 1u) << "one box for one failure";
        EXPECT_FALSE(presenter->LoadingShown());
        EXPECT_TRUE(socket) << "the socket object stays";
        EXPECT_TRUE(server->Control("GET", "match/connections")["connections"].empty());
    }
}

TEST_F(RoomEntry, AConnectThatTimesOutSendsNoRoomRequestAndDropsTheSocketObject)
{
    // With no steps the raw port never answers, so the WebSocket handshake stays open until the
    // client gives up. The script's id in the path selects it.
    const int script = server->Control("POST", "raw/script", {{"steps", json::array()}})["id"].get<int>();
    const M::IngameServerInfo seat{"ws://127.0.0.1:" + std::to_string(server->AnnouncedPort("RAWTCP")) +
                                       "/raw/" + std::to_string(script),
                                   "seat-slow", "ROOM-R"};
    const engine::Ref<Ingame_Socket> socket(NewSocket());
    ASSERT_TRUE(Ingame_Socket::JoinReadyRoom(seat, "ROOM-R", PlayMode::HIDDEN, false));
    // The object must live at 9.0 seconds and be gone at 12.5. As it is destroyed a second after
    // the time-out, the time-out has to fall between about 8 and 11.5 seconds; a change to it
    // means changing these two numbers.
    RunFor(9.0);
    EXPECT_TRUE(socket);
    RunFor(3.5);
    EXPECT_FALSE(socket) << "destroyed a second after the time-out";
    EXPECT_FALSE(logs->Contains("ReadyRoom Connected"));
    EXPECT_TRUE(Received().empty());
    EXPECT_NE(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
}

TEST_F(RoomEntry, AConnectThatIsRefusedOpensNoRoom)
{
    // The reply is scripted although it should not be used: if a room request did go out, it would
    // be granted and the checks below would notice the open room.
    Scenario({{"createRoom", {{"result", RoomResult("ROOM-NEW")}}}});
    server->Control("POST", "game/room", {{"address", "ws://127.0.0.1:1/match/room"}});
    const engine::Ref<Ingame_Socket> socket(NewSocket());
    ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN));
    // This line marks the end of the connect step and is no proof of a connection. That nothing
    // was sent is shown by the empty list below.
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("Connected"); })) << AllLogs();
    RunFrames(5);
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(presenter->LoadingShown());
    EXPECT_NE(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "");
}

TEST_F(RoomEntry, EveryEntryNeedsASocketObject)
{
    // No socket object is made in this test. The entries must refuse before they show the loading
    // box or ask for a seat, so that a refused call leaves nothing to undo.
    EXPECT_FALSE(Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN));
    EXPECT_FALSE(Ingame_Socket::JoinPrivateRoom(Options(), "R", PlayMode::HIDDEN));
    EXPECT_FALSE(Ingame_Socket::JoinScenario(1, PlayMode::NORMAL));
    EXPECT_FALSE(Ingame_Socket::CreateReadyRoom(ReadyRoom("T"), Seat(), PlayMode::HIDDEN, false));
    EXPECT_FALSE(Ingame_Socket::JoinReadyRoom(Seat(), "R", PlayMode::HIDDEN, false));
    EXPECT_FALSE(Ingame_Socket::CreateTutorialRoom(1, PlayMode::TUTORIAL, Seat()));
    EXPECT_FALSE(Ingame_Socket::JoinMatchedRoom(false, 1, "R", MatchUrl(), "S"));
    EXPECT_TRUE(logs->Contains("CreatePrivateRoom without a match socket object"));
    EXPECT_TRUE(presenter->loading.empty());
    EXPECT_TRUE(Granted().empty());
}

// ---- Secrets ----

TEST_F(RoomEntry, NoLogLineCarriesASeatKeyOrTheReadyRoomsPassword)
{
    Scenario({{"createOpenRoom", {{"result", RoomResult("ROOM-NEW")}}},
              {"createRoom", {{"result", RoomResult("ROOM-NEW")}}},
              {"joinMatchedRoom", {{"result", RoomResult("")}}}});
    ASSERT_NE(NewSocket(), nullptr);
    ASSERT_TRUE(Ingame_Socket::CreateReadyRoom(ReadyRoom("Locked", "pw-4711"), Seat("seat-open-9"),
                                               PlayMode::HIDDEN, false));
    ASSERT_TRUE(PumpUntil(WaitingOpen)) << AllLogs();
    // The password has to reach the server; otherwise its absence from the log would prove
    // nothing.
    EXPECT_EQ(ReceivedOf("createOpenRoom")[0]["param"]["openRoomInfo"]["pwd"], "pw-4711");

    ASSERT_NE(NewSocket(), nullptr);
    ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(Options(), PlayMode::HIDDEN));
    // The first room is still open, so WaitingOpen() would be true at once. The server's record
    // shows that the second entry has really sent its key.
    ASSERT_TRUE(PumpUntil([&] { return ReceivedOf("createRoom").size() == 1; }));

    const engine::Ref<Ingame_Socket> matched(NewSocket());
    ASSERT_TRUE(Ingame_Socket::JoinMatchedRoom(false, kMe, "ROOM-M", MatchUrl(), "seat-matched-3"));
    ASSERT_TRUE(PumpUntil([&] { return matched && matched->p_notification() != nullptr; }));

    const std::string all = AllLogs();
    // "seat-1" came from the seat route, the other three from the test's own arguments, so both
    // origins are covered.
    for (const char* secret : {"pw-4711", "seat-open-9", "seat-1", "seat-matched-3"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

} // namespace
