// The match-making socket end to end: the entry routes and the match-making socket of the test
// server as its peers, the lobby scene with the real match socket template for the hand-over. The
// game clock is virtual; the UTC wall clock is the fake of ScopedFakeServices and moves only when
// a test moves it. While a test waits for the peer, frames run without moving either clock.
#include "match/session/LobbyRoomFixture.h"

#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/WebSocketRequest.h"
#include "model/TextRows.h"
#include "model/records/MatchingRecords.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "services/QeGameManager.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>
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

// Adds a counter for the change to the start scene to the recorded boxes and loading state. The
// scene change is counted, not carried out, so a test can call a restart box's handler and compare
// startScenes before and after.
class MatchingPresenter final : public vhtest::LoadingBoxRecorder
{
public:
    int startScenes = 0;

    void ChangeToStartScene() override { ++startScenes; }
};

// MatchingParamText writes this number as the literal 501 in its raw string, so the two have to
// change together.
constexpr int64_t kMe = 501;

class MatchingSocketTest : public LobbyServerFixture
{
protected:
    // The socket is made last, once the lobby is entered, the player signed in and the entry
    // routes have an answer set. The tests that call an entry without configuring the server rely
    // on that empty matching setup.
    void SetUp() override
    {
        EnterLobby(presenter);
        SignIn("Wren", kMe, 1200);
        server->Control("POST", "game/matching", json::object());
        indicator = engine::SceneObject::Create("MatchingUI")->AddComponent<QeUIL_MatchingUI>();
        socket = QeNetworkManager::Instance().CreateMatchingSocket();
        ASSERT_NE(socket, nullptr);
        // The request counter is static and runs on through the whole process, so a test can't
        // assume that ids begin at 1. If earlier tests used ids up to 7, firstId is 8 and Id(0)
        // gives "8".
        firstId = MatchingSocket::lastRequestId() + 1;
    }
    void TearDown() override { LeaveLobby(); }
    // These managers are singletons and would carry a room key, an invitation or a live socket
    // from one test into the next.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }

    // Runs frames for a moment of real time, so that what the peer would send has arrived.
    void Settle()
    {
        // The wait is measured on the real steady clock, while Step(0.0) runs frames that add no
        // game time, so no ping or time-out can fall due meanwhile. The pump's result is dropped
        // because reaching the deadline is the normal end. Tests use this before they check that
        // something did not happen.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        (void)vhtest::PumpUntil([&] { return std::chrono::steady_clock::now() > until; }, [this] { Step(0.0); });
    }

    std::string QueueUrl() const
    {
        return "ws://127.0.0.1:" + std::to_string(server->port()) + "/matching/queue";
    }
    void Scenario(const json& methods, const json& schedule = json::array())
    {
        // The methods object maps a method name to the peer's reply for it, for example noReply or
        // a code; the schedule lists notifications the peer sends by itself. A call without a
        // schedule sends an empty list.
        server->Control("POST", "matching/scenario", {{"methods", methods}, {"schedule", schedule}});
    }
    json Command(const json& command) { return server->Control("POST", "matching/command", command); }
    void Notify(const json& note) { (void)Command({{"notify", note}}); }

    // The texts the peer received, in order.
    std::vector<std::string> Texts()
    {
        // Entries without a text are skipped, so an index into the result counts text messages
        // only, not everything the peer noted.
        std::vector<std::string> texts;
        const json received = server->Control("GET", "matching/received");
        for (const auto& entry : received["envelopes"])
            if (entry.contains("text"))
                texts.push_back(entry["text"].get<std::string>());
        return texts;
    }
    std::vector<json> ReceivedOf(const std::string& method)
    {
        std::vector<json> found;
        for (const std::string& text : Texts())
        {
            // With exceptions switched off, parse returns a discarded value for bad text. The
            // is_object test has to come before value(), which throws on anything that is not an
            // object.
            json envelope = json::parse(text, nullptr, false);
            if (envelope.is_object() && envelope.value("method", "") == method)
                found.push_back(envelope);
        }
        return found;
    }
    bool WaitForMethod(const std::string& method, size_t count = 1)
    {
        // The wait ends at count or more, and the server is asked again on each try. A test that
        // needs an exact number has to settle and compare the size afterwards.
        return PumpUntil([&] { return ReceivedOf(method).size() >= count; });
    }
    // Closed connections stay in the list with open set to false, so a test that connected twice
    // sees two entries, the older one first.
    json Connections() { return server->Control("GET", "matching/connections")["connections"]; }
    std::string AllLogs() const { return logs->Text(); }

    // Connects the socket straight to the peer (no entry request) and waits for the open event.
    void ConnectAndWait(std::function<void()> onConnect = nullptr)
    {
        // connects is only ever raised here. A test that connects a second time sets it to 0
        // first, or the count left by the first connection would already meet that half of the
        // wait below.
        socket->Connect(QueueUrl(), [this, onConnect = std::move(onConnect)]
                        {
                            ++connects;
                            if (onConnect)
                                onConnect();
                        });
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on with its
        // next line.
        ASSERT_TRUE(PumpUntil([&] { return socket->state() == MatchingSocketState::Connected && connects > 0; }))
            << AllLogs();
    }
    // A queued normal match, through the entry road: status Matching once EnterMatching succeeds.
    void EnterQueue()
    {
        // Normal3 travels as mode 20 with difficulty 3, which are the numbers the envelope check
        // passes to MatchingParamText.
        socket->EnterNormalMatching(kMe, 1200, Options(), M::NormalMatchingMode::Normal3);
        ASSERT_TRUE(PumpUntil([&] { return socket->matchingStatus() == MatchingStatus::Matching; })) << AllLogs();
    }
    bool SocketGone() const { return MatchingSocket::inst() == nullptr && liveSocket.Get() == nullptr; }
    bool WaitForClose()
    {
        // The Ref turns null once the object is destroyed, while the raw socket pointer would
        // dangle. It has to be taken while the socket is still alive, so this is called before any
        // frame can destroy it. After a true result, socket must not be dereferenced until it is
        // assigned again.
        liveSocket = engine::Ref<MatchingSocket>(socket);
        return PumpUntil([&] { return liveSocket.Get() == nullptr; });
    }

    // The locations come back as tll and the perks as pl in the body of the entry request, which
    // is where the tests look for them.
    static M::BattleOptionParam Options()
    {
        M::BattleOptionParam options;
        options.targetLocationList = {"KR", "JP"};
        options.perkIds = {1, 2};
        return options;
    }
    // The text is put together by hand because it is compared byte for byte, member order
    // included. Mode 20, difficulty 3, seat "mseat-1" and no host give
    // {"un":501,"rp":1200,"bm":20,"df":3,"bk":"mseat-1", then the location, "ht":false and the
    // league flag. Location and league flag are read at the time of the call, so they follow the
    // signed-in player.
    std::string MatchingParamText(int32_t mode, int32_t difficulty, const std::string& seat, bool host) const
    {
        const bool placing = QePlayerInfo::Instance().IsAssigningLeague();
        return R"({"un":501,"rp":1200,"bm":)" + std::to_string(mode) + R"(,"df":)" + std::to_string(difficulty) +
               R"(,"bk":")" + seat + R"(","loc":")" + ApiConstants::GetMatchingLocationCode() + R"(","ht":)" +
               (host ? "true" : "false") + R"(,"be":)" + (placing ? "true" : "false") + "}";
    }
    // Offset 0 is the first request made after SetUp. Requests count up by one, so the offset is
    // also the request's place in the order of sending.
    std::string Id(int64_t offset) const { return std::to_string(firstId + offset); }

    engine::ScopedFakeServices services;
    std::shared_ptr<MatchingPresenter> presenter = std::make_shared<MatchingPresenter>();
    QeUIL_MatchingUI* indicator = nullptr;
    MatchingSocket* socket = nullptr;
    // Follows the socket through its destruction; tests poll this instead of the raw pointer when
    // they expect the socket to go away.
    engine::Ref<MatchingSocket> liveSocket;
    int64_t firstId = 1;
    int connects = 0;
    // Held by pointer because only a test that needs its own text rows creates them; they last
    // until the fixture is destroyed.
    std::unique_ptr<ScopedTextRows> texts;
};

// ---- Entry and the methods' bytes ----

TEST_F(MatchingSocketTest, AQueueEntryAsksForASeatConnectsAndEntersMatching)
{
    // Replaces the empty setup of SetUp. The flag in the seat answer must end up in QePlayerInfo,
    // which is checked further down.
    server->Control("POST", "game/matching", {{"isChatRestricted", true}});
    EnterQueue();

    const json granted = server->Control("GET", "game/matching")["granted"];
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]["route"], "/ingame/matching/normal");
    EXPECT_EQ(granted[0]["body"]["tll"], json({"KR", "JP"}));
    EXPECT_EQ(granted[0]["body"]["pl"], json({1, 2}));
    EXPECT_EQ(Connections()[0]["path"], "/matching/queue");

    const auto texts = Texts();
    // Only a lower bound, since a ping may follow. On the entry road EnterMatching is the first
    // message and takes the first id, whereas a bare Connect starts with a Ping.
    ASSERT_GE(texts.size(), 1u);
    // The raw text is compared, not parsed JSON, because nlohmann's default object sorts its keys
    // and would hide a change in the order method, id, time, param.
    EXPECT_EQ(texts[0], R"({"method":"EnterMatching","id":)" + Id(0) + R"(,"time":0,"param":{"matchingParam":)" +
                            MatchingParamText(20, 3, "mseat-1", false) + "}}");
    EXPECT_EQ(socket->battleSeatKey, "mseat-1");
    EXPECT_TRUE(QePlayerInfo::Instance().p_IsChatRestricted);
    EXPECT_EQ(MatchingSocket::inst(), socket);
    ASSERT_TRUE(indicator->IsWaiting(false));
    EXPECT_EQ(indicator->p_playMode(), PlayMode::NORMAL);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    EXPECT_FALSE(presenter->LoadingShown());
    // The seat key admits the player to the match: no log line holds it.
    EXPECT_EQ(AllLogs().find("mseat-1"), std::string::npos) << AllLogs();
    EXPECT_NE(AllLogs().find(R"("bk":"***")"), std::string::npos) << "the envelope is logged, masked";
}

TEST_F(MatchingSocketTest, EveryMethodSendsItsEnvelope)
{
    // Without a reply the ban stays pending, so its outcome can't affect the session while the
    // four envelopes are collected.
    Scenario({{"userBan", {{"noReply", true}}}});
    ConnectAndWait();
    socket->SendChatMessage("hello there");
    socket->SendChatMessage("");
    socket->UserBan("Bram", nullptr);
    socket->StartTeamMatching("TEAM-9");
    // The peer lists messages in the order of arrival, so once the last method is there, the
    // earlier ones are too.
    ASSERT_TRUE(WaitForMethod("StartMatching"));

    // The connect's first Ping comes first; the empty chat line sends nothing.
    const auto texts = Texts();
    // The empty chat line takes no id either: the ping has offset 0, the chat 1, and the ban
    // follows directly with 2.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], R"({"method":"Ping","id":)" + Id(0) + R"(,"time":0,"param":{}})");
    EXPECT_EQ(texts[1], R"({"method":"chat","id":)" + Id(1) +
                            R"(,"time":0,"param":{"message":"hello there","chatType":0,"chatSubType":0}})");
    EXPECT_EQ(texts[2], R"({"method":"userBan","id":)" + Id(2) + R"(,"time":0,"param":{"banUserNick":"Bram"}})");
    EXPECT_EQ(texts[3], R"({"method":"StartMatching","id":)" + Id(3) + R"(,"time":0,"param":{"roomKey":"TEAM-9"}})");
    EXPECT_TRUE(socket->p_startTeamMatching);
    EXPECT_TRUE(socket->p_chatQueue().empty()) << "a sent line enters the queue only when the server sends it";
}

TEST_F(MatchingSocketTest, EachEntryAsksItsRouteAndSendsItsFirstRequest)
{
    // One row per way into matching. The mode and difficulty are the numbers expected in
    // matchingParam: 20 for normal, 30 for rank and 40 for team, with the difficulty following the
    // normal mode (Normal5 gives 5) and 0 for rank. Only the creator of a team room is host.
    struct Case
    {
        const char* name;
        std::function<void(MatchingSocket&)> enter;
        std::string route;
        std::string method;
        int32_t mode;
        int32_t difficulty;
        bool host;
    };
    const std::vector<Case> cases{
        {"normal", [](MatchingSocket& s) { s.EnterNormalMatching(kMe, 1200, Options(), M::NormalMatchingMode::Normal5); },
         "/ingame/matching/normal", "EnterMatching", 20, 5, false},
        {"rank", [](MatchingSocket& s) { s.EnterRankMatching(kMe, 1200, Options()); }, "/ingame/matching/rank",
         "EnterMatching", 30, 0, false},
        {"team room", [](MatchingSocket& s)
         { s.CreateTeamMatchingPrepareRoom(kMe, "Wren", 1200, Options(), M::NormalMatchingMode::Normal2); },
         "/ingame/matching/team", "PrepareMatching", 40, 2, true},
        {"team join", [](MatchingSocket& s)
         { s.JoinTeamMatchingPrepareRoom(kMe, "Wren", 1200, Options(), M::NormalMatchingMode::Normal1, "TEAM-7"); },
         "/ingame/matchingInfo/{roomKey}", "PrepareMatching", 40, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the server recorded, so that the single grant and the first text below
        // belong to this case. The reset also takes the matching setup with it, which is why that
        // is posted again.
        server->Reset();
        server->Control("POST", "game/matching", json::object());
        // Each case is a session of its own: the indicator does not start twice.
        indicator->SetWaiting(false);
        // On the first pass this returns the live socket from SetUp; later passes get a new one,
        // because the previous case closed its own.
        socket = QeNetworkManager::Instance().CreateMatchingSocket();
        // Has to be read before the entry runs, since the entry's first request raises the
        // counter.
        const int64_t id = MatchingSocket::lastRequestId() + 1;
        c.enter(*socket);
        ASSERT_TRUE(PumpUntil([&] { return socket->matchingStatus() == MatchingStatus::Matching; })) << AllLogs();
        const json granted = server->Control("GET", "game/matching")["granted"];
        ASSERT_EQ(granted.size(), 1u);
        EXPECT_EQ(granted[0]["route"], c.route);
        EXPECT_EQ(granted[0]["body"]["tll"], json({"KR", "JP"}));

        const json sent = json::parse(Texts().at(0));
        EXPECT_EQ(sent["method"], c.method);
        EXPECT_EQ(sent["id"], id);
        EXPECT_EQ(sent["time"], 0);
        // Both sides are parsed here, so member order doesn't count; the exact bytes are covered
        // by the queue entry test.
        EXPECT_EQ(sent["param"]["matchingParam"], json::parse(MatchingParamText(c.mode, c.difficulty, "mseat-1", c.host)));
        if (c.method == "PrepareMatching")
        {
            EXPECT_EQ(sent["param"]["nickname"], "Wren");
            // Creating a room passes no key, so TEAM-1 can only come from the server's answer. The
            // join goes on with the TEAM-7 it was given.
            EXPECT_EQ(sent["param"]["roomKey"], c.route == "/ingame/matching/team" ? "TEAM-1" : "TEAM-7");
        }
        ASSERT_TRUE(indicator->IsWaiting(false));
        EXPECT_EQ(indicator->p_playMode(), c.mode == 30 ? PlayMode::RANK
                                           : c.mode == 20 ? PlayMode::NORMAL
                                                          : PlayMode::TEAM);
        EXPECT_FALSE(presenter->LoadingShown());
        socket->Close();
        // CreateMatchingSocket returns a socket that is still live, so the next case must not
        // start before this one is gone.
        ASSERT_TRUE(PumpUntil([&] { return MatchingSocket::inst() == nullptr; }));
        Step(0.0);
    }
}

TEST_F(MatchingSocketTest, AnInvitedJoinKeepsTheRoomKeyOneSegmentAndSendsTheAnswersKey)
{
    server->Control("POST", "game/matching", {{"answerRoomKey", "TEAM-ANSWER"}});
    // The flag and the region together replace the player's own targets: Options() asks for KR and
    // JP, yet the request body holds SG alone.
    QePlayerInfo::Instance().p_Invited = true;
    QePlayerInfo::Instance().p_invitationRegion = "SG";
    // The key contains a slash, dots and a question mark. Put into the path unescaped, it would
    // change the route or begin a query, and the {roomKey} route would not see it whole.
    socket->JoinTeamMatchingPrepareRoom(kMe, "Wren", 1200, Options(), M::NormalMatchingMode::Normal2, "../x?y");
    ASSERT_TRUE(PumpUntil([&] { return socket->matchingStatus() == MatchingStatus::Matching; })) << AllLogs();

    const json granted = server->Control("GET", "game/matching")["granted"];
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]["route"], "/ingame/matchingInfo/{roomKey}");
    EXPECT_EQ(granted[0]["params"]["roomKey"], "../x?y") << "the typed key reached the server as one segment";
    EXPECT_EQ(granted[0]["body"]["tll"], json({"SG"})) << "an invitation's region is the only target";
    const json sent = json::parse(Texts().at(0));
    EXPECT_EQ(sent["param"]["roomKey"], "TEAM-ANSWER") << "the answer's key, not the typed one";
}

TEST_F(MatchingSocketTest, AFailedEntryClosesUnlessTheCentralHandlingTookIt)
{
    // Taken (a server-error action shows its box): nobody is called and the idle socket waits for
    // the next entry. Not taken: the overlay closes and the socket closes.
    server->Control("POST", "game/matching/fail", {{"route", "/ingame/matching/rank"}, {"cod", 500}, {"eac", 4}});
    socket->EnterRankMatching(kMe, 1200, Options());
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << AllLogs();
    Settle();
    EXPECT_TRUE(Connections().empty()) << "no socket request after a refused entry";
    EXPECT_EQ(socket->matchingStatus(), MatchingStatus::Idle);
    EXPECT_EQ(socket->state(), MatchingSocketState::Unconnected);
    // Getting the same pointer back shows that the refused entry left the socket alive, which the
    // second entry below depends on.
    EXPECT_EQ(QeNetworkManager::Instance().CreateMatchingSocket(), socket);

    server->Control("POST", "game/matching/fail", {{"route", "/ingame/matching/rank"}, {"cod", 500}});
    socket->EnterRankMatching(kMe, 1200, Options());
    ASSERT_TRUE(WaitForClose()) << AllLogs();
    EXPECT_FALSE(presenter->LoadingShown());
    EXPECT_TRUE(Connections().empty());
}

// ---- Requests and replies ----

TEST_F(MatchingSocketTest, IdsCountOnAcrossSocketsAndAreNeverReused)
{
    ConnectAndWait();
    socket->SendChatMessage("one");
    socket->Close();
    ASSERT_TRUE(PumpUntil([&] { return MatchingSocket::inst() == nullptr; }));
    Step(0.0);
    socket = QeNetworkManager::Instance().CreateMatchingSocket();
    // Without this the connection count of the first session would count for the second as well.
    connects = 0;
    ConnectAndWait();
    socket->SendChatMessage("two");
    ASSERT_TRUE(WaitForMethod("chat", 2));

    std::vector<int64_t> ids;
    // The server is not reset between the sessions, so the list holds both: ping, "one", ping,
    // "two", with the ids firstId to firstId + 3.
    for (const std::string& text : Texts())
        ids.push_back(json::parse(text)["id"].get<int64_t>());
    ASSERT_EQ(ids.size(), 4u) << "a ping and a line per session";
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], firstId + static_cast<int64_t>(i));
    // Holds only when no earlier test in the same process has sent a request; otherwise the
    // counter has already moved on.
    if (firstId == 1)
    {
        EXPECT_EQ(ids[0], 1) << "the run's first request";
    }
}

TEST_F(MatchingSocketTest, RepliesAreMatchedOnceAndA200WithoutAResultSucceeds)
{
    // Connecting first makes the id of the next request predictable. The scenario needs that id
    // before the request is sent, because it names it in the repeated reply.
    ConnectAndWait();
    // The ping of the connect holds firstId; this request is the next.
    const int64_t banId = firstId + 1;
    // The list is used up in order. The first userBan gets 200 and then a second reply with the
    // same id and code 2006; the next userBan gets 2009. Were the repeat delivered, calls would
    // reach 2 and succeeded would turn false.
    Scenario({{"userBan", json::array({{{"code", 200}, {"after", {{"reply", {{"id", banId}, {"code", 2006}}}}}},
                                       {{"code", 2009}}})}});
    int calls = 0;
    bool succeeded = false;
    // The returned pointer keeps the request readable after its reply, when the socket no longer
    // needs it.
    auto request = socket->Send(MatchingSocket::Req("userBan", WebSocketArgs("banUserNick", "Bram")),
                                [&](const std::shared_ptr<MatchingRequest>&, bool ok)
                                {
                                    ++calls;
                                    succeeded = ok;
                                });
    ASSERT_EQ(request->RequestId, banId);
    (void)Command({{"reply", {{"id", 987654}, {"code", 200}}}});
    // The first callback ends the wait; the settling after it gives the repeated reply time to
    // arrive, without which the count of 1 would prove little.
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    Settle();
    EXPECT_EQ(calls, 1) << "the repeated reply is dropped";
    EXPECT_TRUE(succeeded) << "200 without a result";
    EXPECT_EQ(request->State(), IngameRequestStates::Done);
    EXPECT_EQ(request->getCode(), 200);
    EXPECT_NE(AllLogs().find("reply 987654 matches no request"), std::string::npos);

    // A refused userBan neither calls back nor shows anything.
    int banned = 0;
    socket->UserBan("Ilse", [&] { ++banned; });
    ASSERT_TRUE(WaitForMethod("userBan", 2));
    Settle();
    EXPECT_EQ(banned, 0);
    EXPECT_TRUE(presenter->boxes.empty());
    EXPECT_EQ(MatchingSocket::inst(), socket);
}

TEST_F(MatchingSocketTest, ASecondConnectFailsTheFirstConnectionsRequests)
{
    // Pings stay unanswered, so the new connection's ping is still pending when the test looks.
    Scenario({{"userBan", {{"noReply", true}}}, {"Ping", {{"noReply", true}}}});
    ConnectAndWait();
    int calls = 0;
    bool succeeded = true;
    // succeeded starts as true so that the later false can only come from the callback.
    auto pending = socket->Send(MatchingSocket::Req("userBan", WebSocketArgs("banUserNick", "Bram")),
                                [&](const std::shared_ptr<MatchingRequest>&, bool ok)
                                {
                                    ++calls;
                                    succeeded = ok;
                                });
    ASSERT_TRUE(WaitForMethod("userBan"));
    connects = 0;
    ConnectAndWait();
    ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(pending->State(), IngameRequestStates::Error);
    EXPECT_EQ(pending->ExceptionMessage(), "WebSocket is closed");
    EXPECT_EQ(pending->getCode(), -1);
    // The client lets go of the old connection before the peer has noticed, so the peer's view is
    // polled. The size test comes first, which keeps index 0 from being read in an empty list.
    ASSERT_TRUE(PumpUntil([&] { return Connections().size() == 2 && !Connections()[0]["open"].get<bool>(); }));
    // The first connection's ping and ban were both pending; neither may stay in the list, or its
    // age would count against the new connection.
    EXPECT_EQ(socket->requests().size(), 1u) << "only the new connection's ping is pending";
    EXPECT_TRUE(presenter->boxes.empty()) << "our own release reaches no close handler";
}

// ---- Failures ----

TEST_F(MatchingSocketTest, AFailedRequestShowsTheBoxOfItsCodeAndCloses)
{
    // Expected box per reply code. A known code shows a plain OK box without a title; the others,
    // such as 2002 and 4321, show the general message in an ERROR_OK box with the code as its
    // title.
    struct Case
    {
        int32_t code;
        std::string message;
        std::optional<std::string> title;
        ApiBoxKind kind;
    };
    const std::vector<Case> cases{
        {2001, "서버에 접속할 수 없습니다", std::nullopt, ApiBoxKind::OK},
        {5000, "서버에 접속할 수 없습니다", std::nullopt, ApiBoxKind::OK},
        {2007, "방을 찾을 수 없습니다.", std::nullopt, ApiBoxKind::OK},
        {2008, "대기방이 가득 찼습니다", std::nullopt, ApiBoxKind::OK},
        {2011, "강퇴당한 방입니다.", std::nullopt, ApiBoxKind::OK},
        {2002, "서버에 접속할 수 없습니다", "2002", ApiBoxKind::ERROR_OK},
        {4321, "서버에 접속할 수 없습니다", "4321", ApiBoxKind::ERROR_OK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        server->Reset();
        server->Control("POST", "game/matching", json::object());
        // Only the socket method is refused. The entry route still grants the seat, so the failure
        // arrives as a reply on an open connection.
        Scenario({{"EnterMatching", {{"code", c.code}}}});
        presenter->boxes.clear();
        // Set anew for each case: code 2011 has to clear the key, and with each other code it has
        // to survive unchanged.
        QeNetworkManager::Instance().secretRoomKey = "ROOM-OLD";
        socket = QeNetworkManager::Instance().CreateMatchingSocket();
        socket->EnterNormalMatching(kMe, 1200, Options(), M::NormalMatchingMode::Normal1);
        ASSERT_TRUE(WaitForClose()) << AllLogs();
        ASSERT_EQ(presenter->boxes.size(), 1u);
        EXPECT_EQ(presenter->boxes[0].message, c.message);
        EXPECT_EQ(presenter->boxes[0].title, c.title);
        EXPECT_EQ(presenter->boxes[0].kind, c.kind);
        EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, c.code == 2011 ? "" : "ROOM-OLD");
        EXPECT_FALSE(indicator->IsWaiting(false));
        EXPECT_FALSE(presenter->LoadingShown());
        EXPECT_EQ(MatchingSocket::inst(), nullptr);
    }
}

TEST_F(MatchingSocketTest, ARequestThatCannotBeSentReadsAsANetworkError)
{
    QeUIL_GameWaiting* waiting = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    ASSERT_NE(waiting, nullptr);
    waiting->EnableBtnsForMatchingStart(true);
    // Nothing has been connected in this test, so the request fails on the client's side without
    // reaching the peer.
    socket->StartTeamMatching("TEAM-1");
    ASSERT_TRUE(WaitForClose());
    EXPECT_FALSE(waiting->p_isClickedStart()) << "the failed start is no longer offered as running";
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "서버에 접속할 수 없습니다");
    // This title sets the case apart from a refused reply, whose box has the code as its title or
    // none.
    EXPECT_EQ(presenter->boxes[0].title, "네트워크 오류.");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::ERROR_OK);
    EXPECT_FALSE(presenter->LoadingShown());
}

TEST_F(MatchingSocketTest, TheOldestPendingRequestDecidesTheTimeOut)
{
    Scenario({{"Ping", {{"noReply", true}}}});
    ConnectAndWait();
    // The requests' age is real time (the runtime's real clock, which the test's clock is): the
    // calendar's time does not count.
    services.WallClock().Advance(std::chrono::hours(1));
    // The first ping leaves on connecting and the second one interval later, at 5 s. The first is
    // then 5000 ms old and still unanswered. Had the hour on the wall clock counted, the socket
    // would be gone by now.
    RunFor(MatchingSocket::PING_INTERVAL);
    ASSERT_TRUE(WaitForMethod("Ping", 2));
    EXPECT_EQ(MatchingSocket::inst(), socket) << "5000 ms is not too old";
    ASSERT_EQ(socket->requests().size(), 2u);

    // Now the first ping is 7500 ms old, the second 2500 ms: the first one counts.
    world.AdvanceClock(2.5);
    // Taken before the clock runs on, because the frames of RunFor may already destroy the socket.
    liveSocket = engine::Ref<MatchingSocket>(socket);
    // The next ping is due at 10 s, when the first ping is 10000 ms old and the second 5000 ms.
    // Judged by the newest request, the session would go on, as 5000 ms was accepted above, and a
    // third ping would leave.
    RunFor(MatchingSocket::PING_INTERVAL);
    ASSERT_TRUE(PumpUntil([&] { return liveSocket.Get() == nullptr; }));
    EXPECT_EQ(MatchingSocket::inst(), nullptr);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "서버와 접속이 끊겨 게임을 재시작합니다.");
    EXPECT_EQ(presenter->boxes[0].title, "알림");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::ERROR_OK);
    ASSERT_TRUE(presenter->boxes[0].handler);
    // The recorder only stores the box, so the test gives the answer itself; the start scene must
    // follow from the answer, not from the time-out.
    presenter->boxes[0].handler(ApiBoxAnswer::ERROR_OK);
    EXPECT_EQ(presenter->startScenes, 1);
    EXPECT_EQ(ReceivedOf("Ping").size(), 2u) << "no ping after the time-out";
}

TEST_F(MatchingSocketTest, AConnectThatTakesLongerThanTheLimitClosesWithItsBox)
{
    (void)Command({{"holdHandshake", true}});
    socket->Connect(QueueUrl(), [this] { ++connects; });
    liveSocket = engine::Ref<MatchingSocket>(socket);
    // 4.9 s is still within the limit and the 0.2 s after it go past it, so the two runs enclose
    // the limit between 4.9 s and 5.1 s of game time.
    RunFor(4.9);
    EXPECT_EQ(socket->state(), MatchingSocketState::Connecting);
    EXPECT_TRUE(presenter->boxes.empty());
    RunFor(0.2);
    ASSERT_TRUE(PumpUntil([&] { return liveSocket.Get() == nullptr; }));
    EXPECT_EQ(connects, 0);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "서버에 접속할 수 없습니다");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK);
}

TEST_F(MatchingSocketTest, TheServerEndingTheConnectionShowsTheRestartBox)
{
    // isError tells whether lastException must be filled: a close with code 1000 leaves it empty,
    // a reset connection does not.
    struct Case
    {
        const char* name;
        json command;
        bool isError;
    };
    const std::vector<Case> cases{{"close", {{"close", 1000}, {"reason", "bye"}}, false},
                                  {"reset", {{"reset", true}}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        server->Control("POST", "game/matching", json::object());
        presenter->boxes.clear();
        presenter->startScenes = 0;
        socket = QeNetworkManager::Instance().CreateMatchingSocket();
        EnterQueue();
        (void)Command(c.command);
        ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << AllLogs();
        // A reset may report an error and a close one after the other; this leaves time for a
        // second box to show up before the boxes are counted.
        Settle();
        ASSERT_EQ(presenter->boxes.size(), 1u) << "one box for the error and the close together";
        EXPECT_EQ(presenter->boxes[0].message, "서버와 접속이 끊겨 게임을 재시작합니다.");
        EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::ERROR_OK);
        // Unlike the failures above, the object is still there after the server ended the
        // connection: inst() is already null, but state and lastException can be read through the
        // raw pointer.
        EXPECT_EQ(socket->state(), MatchingSocketState::Closed);
        EXPECT_EQ(MatchingSocket::inst(), nullptr);
        EXPECT_EQ(!socket->lastException.empty(), c.isError) << socket->lastException;
        presenter->boxes[0].handler(ApiBoxAnswer::ERROR_OK);
        EXPECT_EQ(presenter->startScenes, 1);
        // The object is still alive here, so the test closes it and runs a frame before the next
        // case.
        socket->Close();
        Step(0.0);
    }
}

TEST_F(MatchingSocketTest, MalformedFramesAreDroppedAndGzipFramesRead)
{
    ConnectAndWait();
    (void)Command({{"text", "{not json"}});
    (void)Command({{"binaryBase64", "AAECAw=="}});
    (void)Command({{"gzipBase64", "/w=="}});
    (void)Command({{"text", R"({"method":"MatchingWaiting","time":0,"param":{"roomKey":5}})"}});
    // The one good message is sent last. Frames are handled in order, so when its room key shows
    // up the four bad ones before it have been dealt with and their log lines can be checked at
    // once.
    const json waiting = {{"method", "MatchingWaiting"},
                          {"time", 0},
                          {"param",
                           {{"roomKey", "TEAM-Z"},
                            {"matchingUserList",
                             {{{"nnm", "Wren"}, {"unm", kMe}, {"rp", 1200}, {"tnm", 1}, {"be", false}, {"ht", true}},
                              {{"nnm", "Bram"}, {"unm", 7}, {"rp", 900}, {"tnm", 1}, {"be", true}, {"ht", false}}}}}}};
    (void)Command({{"gzipText", waiting.dump()}});
    ASSERT_TRUE(PumpUntil([] { return QeNetworkManager::Instance().secretRoomKey == "TEAM-Z"; })) << AllLogs();
    const auto& members = QeNetworkManager::Instance().p_teamRoomUserList;
    ASSERT_EQ(members.size(), 2u);
    // The short keys map to the member's fields: nnm to nickname, unm to userNum, be to batchEnd
    // and ht to isHost. The two members have opposite flags, so swapped fields would show.
    EXPECT_EQ(members[1].nickname, "Bram");
    EXPECT_EQ(members[1].userNum, 7);
    EXPECT_TRUE(members[1].batchEnd);
    EXPECT_TRUE(members[0].isHost);
    EXPECT_NE(AllLogs().find("[MatchingSocket.OnMessage] message of 9 bytes dropped"), std::string::npos);
    EXPECT_NE(AllLogs().find("[MatchingSocket.OnBinary] frame of 4 bytes dropped"), std::string::npos);
    EXPECT_NE(AllLogs().find("the inflated text is not UTF-8"), std::string::npos);
    EXPECT_NE(AllLogs().find("the parameter of MatchingWaiting does not read"), std::string::npos);
    EXPECT_EQ(MatchingSocket::inst(), socket) << "the session goes on";
    EXPECT_TRUE(presenter->boxes.empty());
}

// ---- Exit ----

TEST_F(MatchingSocketTest, ExitOutsideMatchingDoesNothing)
{
    ConnectAndWait();
    int exits = 0;
    // The status is still Idle here, so the call neither changes it nor runs the callback.
    socket->ExitMatching([&] { ++exits; });
    EXPECT_EQ(socket->matchingStatus(), MatchingStatus::Idle);

    Scenario({{"ExitMatching", {{"noReply", true}}}});
    EnterQueue();
    socket->ExitMatching([&] { ++exits; });
    EXPECT_EQ(socket->matchingStatus(), MatchingStatus::WaitingExit);
    socket->ExitMatching([&] { ++exits; });
    ASSERT_TRUE(WaitForMethod("ExitMatching"));
    // Settling moves no game time, so the delayed part of the exit can't begin and the status
    // stays WaitingExit.
    Settle();
    EXPECT_EQ(ReceivedOf("ExitMatching").size(), 1u) << "a second exit while waiting sends nothing";
    EXPECT_EQ(exits, 0);
}

TEST_F(MatchingSocketTest, AnExitLetsGoAfterASecondAndTheRunningBattleCheck)
{
    EnterQueue();
    int exits = 0;
    const int64_t exitId = MatchingSocket::lastRequestId() + 1;
    socket->ExitMatching([&] { ++exits; });
    EXPECT_TRUE(presenter->LoadingShown());
    ASSERT_TRUE(WaitForMethod("ExitMatching"));
    // dump() writes the keys in sorted order, so this text checks the content of the envelope, not
    // the order in which it was sent.
    EXPECT_EQ(ReceivedOf("ExitMatching")[0].dump(),
              R"({"id":)" + std::to_string(exitId) + R"(,"method":"ExitMatching","param":{},"time":0})");
    // The peer's reply may have arrived by now, but the second of game time has not passed, so the
    // exit must not have moved on.
    Settle();
    EXPECT_EQ(socket->matchingStatus(), MatchingStatus::WaitingExit);

    // Without an answer to the check the socket stays, Exited; a match found now is ignored.
    liveSocket = engine::Ref<MatchingSocket>(socket);
    // Passes the 1 s mark. The running battle check has no answer set up yet, so the exit stops at
    // Exited and the callback is held back.
    RunFor(1.1);
    EXPECT_EQ(socket->matchingStatus(), MatchingStatus::Exited);
    Notify({{"method", "MatchingComplete"}, {"matchRoom", "R-LATE"}});
    Settle();
    EXPECT_EQ(engine::FindActiveObject("Ingame_Socket_Matched"), nullptr);
    EXPECT_EQ(socket->matchingStatus(), MatchingStatus::Exited);
    EXPECT_EQ(exits, 0);

    // The 10 s exit is the retry.
    server->Control("POST", "game/envelope", {{"method", "GET"}, {"path", "/api/checkRunningBattle"}, {"cod", 200}});
    // Together with the 1.1 s before, this makes 10.1 s since the exit and passes the 10 s mark.
    // The check now has an answer, so the socket goes and the callback runs exactly once.
    RunFor(9.0);
    ASSERT_TRUE(PumpUntil([&] { return liveSocket.Get() == nullptr; })) << AllLogs();
    EXPECT_EQ(exits, 1);
}

// ---- Notifications ----

TEST_F(MatchingSocketTest, AFoundMatchIsHandedToTheMatchSocket)
{
    struct Case
    {
        const char* name;
        bool exiting;
    };
    for (const Case c : {Case{"while matching", false}, Case{"while waiting for the exit", true}})
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        server->Control("POST", "game/matching", json::object());
        // The exit has to stay unanswered, so that the match is found while the status is still
        // WaitingExit.
        Scenario({{"ExitMatching", {{"noReply", true}}}});
        // Drops the loading calls of the previous case, so that LoadingShown speaks for this one
        // alone.
        presenter->loading.clear();
        socket = QeNetworkManager::Instance().CreateMatchingSocket();
        EnterQueue();
        if (c.exiting)
        {
            socket->ExitMatching(nullptr);
            ASSERT_TRUE(WaitForMethod("ExitMatching"));
            EXPECT_TRUE(presenter->LoadingShown());
        }
        liveSocket = engine::Ref<MatchingSocket>(socket);
        Notify({{"method", "MatchingComplete"}, {"matchRoom", "R7"}});
        ASSERT_TRUE(PumpUntil([&] { return liveSocket.Get() == nullptr; })) << AllLogs();
        EXPECT_NE(engine::FindActiveObject("Ingame_Socket_Matched"), nullptr);
        // The match socket joins the room with the seat key of the entry.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                // Each value of the join has its own source: the room key R7 comes from the
                // notification, the seat key from the entry's answer and the user number from the
                // entry call. The closing matching socket has to pass all three on.
                const json received = server->Control("GET", "match/received");
                for (const auto& entry : received["envelopes"])
                    if (entry["envelope"].is_object() && entry["envelope"].value("method", "") == "joinMatchedRoom")
                        return entry["envelope"]["param"] ==
                               json({{"userNum", kMe}, {"roomKey", "R7"}, {"battleSeatKey", "mseat-1"}});
                return false;
            }))
            << server->Control("GET", "match/received").dump();
        if (c.exiting)
        {
            EXPECT_FALSE(presenter->LoadingShown());
        }
        // The matched socket outlives the hand-over. Left in place, its object would satisfy the
        // next case's search for Ingame_Socket_Matched before any hand-over had happened.
        if (Ingame_Socket* matched = QeNetworkManager::Instance().p_socket())
            engine::DestroyImmediate(matched->Owner());
        Step(0.0);
    }
}

TEST_F(MatchingSocketTest, AMemberLeavingCancelsTheMatchingAndNamesOthersOnly)
{
    // Own rows make the two texts distinguishable: HV_FM_025 takes the name and is used once the
    // match has started, HV_FM_023 is used before that.
    texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
        {"HV_FM_025", "{0} left the started match."}, {"HV_FM_023", "A member left."}});
    EnterQueue();
    struct Case
    {
        const char* nickname;
        bool matchingStart;
        std::optional<std::string> box;
    };
    const std::vector<Case> cases{{"Wren", true, std::nullopt},
                                  {"Bram", true, "Bram left the started match."},
                                  {"Bram", false, "A member left."}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.nickname) + (c.matchingStart ? " started" : " waiting"));
        presenter->boxes.clear();
        // The break of the previous case ended the waiting, so each case starts it again.
        indicator->StartWaiting(PlayMode::TEAM);
        const int32_t cancels = indicator->p_cancelCount();
        Notify({{"method", "MatchingBreak"},
                {"param", {{"nickname", c.nickname}, {"matchingStart", c.matchingStart}}}});
        // The counter carries on over the cases, hence the comparison with its earlier value. It
        // also marks that the notification was handled, which the case without a box needs: the
        // player's own name cancels but shows nothing.
        ASSERT_TRUE(PumpUntil([&] { return indicator->p_cancelCount() == cancels + 1; }));
        ASSERT_EQ(presenter->boxes.size(), c.box ? 1u : 0u);
        if (c.box)
        {
            EXPECT_EQ(presenter->boxes[0].message, *c.box);
            EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK);
        }
    }
}

TEST_F(MatchingSocketTest, TheTeamRoomFollowsItsNotifications)
{
    // Emptied so that TEAM-1 further down can only come from the MatchingWaiting notification.
    QeNetworkManager::Instance().secretRoomKey.clear();
    socket->CreateTeamMatchingPrepareRoom(kMe, "Wren", 1200, Options(), M::NormalMatchingMode::Normal2);
    ASSERT_TRUE(PumpUntil([&] { return socket->matchingStatus() == MatchingStatus::Matching; })) << AllLogs();
    EXPECT_TRUE(indicator->IsWaiting(false));
    EXPECT_FALSE(socket->p_startTeamMatching);

    Notify({{"method", "MatchingWaiting"},
            {"binary", true},
            {"param", {{"roomKey", "TEAM-1"}, {"matchingUserList", {{{"nnm", "Wren"}, {"unm", kMe}}}}}}});
    ASSERT_TRUE(PumpUntil([] { return QeNetworkManager::Instance().secretRoomKey == "TEAM-1"; }));
    EXPECT_EQ(QeNetworkManager::Instance().p_teamRoomUserList.size(), 1u);

    // The owner's start: the room is queued and the indicator runs for the team.
    Notify({{"method", "NoBattleHost"}});
    // A method the client doesn't know, sent before MatchingStart. When the start takes effect,
    // this one has already been passed over, and the single box at the end shows that it raised
    // none.
    Notify({{"method", "SomethingNew"}, {"param", {{"x", 1}}}});
    Notify({{"method", "MatchingStart"}});
    ASSERT_TRUE(PumpUntil([&] { return socket->p_startTeamMatching; }));
    EXPECT_EQ(socket->matchingStatus(), MatchingStatus::Matching);
    EXPECT_TRUE(indicator->IsWaiting(false));
    EXPECT_EQ(indicator->p_playMode(), PlayMode::TEAM);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);

    // Removed by the owner: the invitation is forgotten and the matching cancelled.
    QePlayerInfo::Instance().p_Invited = true;
    QePlayerInfo::Instance().p_invitationRegion = "SG";
    const int32_t cancels = indicator->p_cancelCount();
    Notify({{"method", "userBaned"}});
    ASSERT_TRUE(PumpUntil([&] { return indicator->p_cancelCount() == cancels + 1; }));
    EXPECT_FALSE(QePlayerInfo::Instance().p_Invited);
    EXPECT_FALSE(QePlayerInfo::Instance().p_invitationRegion.has_value());
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "방장이 강퇴했거나 방장이 방에서 나갔습니다.");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::ERROR_OK);
}

TEST_F(MatchingSocketTest, TheChatKeepsTheLast100Lines)
{
    json schedule = json::array();
    for (int i = 1; i <= 101; ++i)
        schedule.push_back({{"method", "Chat"},
                            {"param", {{"message", "line " + std::to_string(i)}, {"userNick", "n" + std::to_string(i)}}}});
    Scenario(json::object(), schedule);
    ConnectAndWait();
    ASSERT_TRUE(PumpUntil([&] { return !socket->p_chatQueue().empty() && socket->p_chatQueue().back() == "n101 : line 101"; }));
    EXPECT_EQ(socket->p_chatQueue().size(), MatchingSocket::_CHAT_QUEUE_MAX_COUNT);
    EXPECT_EQ(socket->p_chatQueue().front(), "n2 : line 2");
    socket->Close();
    // Read directly after Close with no frame in between, while the object still exists.
    EXPECT_TRUE(socket->p_chatQueue().empty());
}

// ---- The network manager ----

TEST_F(MatchingSocketTest, TheNetworkManagerKeepsOneLiveSocket)
{
    EXPECT_EQ(QeNetworkManager::Instance().CreateMatchingSocket(), socket);
    EXPECT_EQ(socket->Owner()->Name(), "MatchingSocket");
    socket->Close();
    ASSERT_TRUE(WaitForClose());
    MatchingSocket* next = QeNetworkManager::Instance().CreateMatchingSocket();
    // Not compared with the old pointer: that object is destroyed, and a new one may be given the
    // same address.
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(MatchingSocket::inst(), next);
}

} // namespace
