/*
 * Drives a real match client over a socket to a scripted test server and checks what reaches the
 * wire, the callbacks, the recorded session and the log. A test usually sets the server's
 * scenario, connects, sends requests or has the server push frames, then waits until a condition
 * holds. Waiting runs the client's frames, so replies and notifications are handled only inside
 * those waits, while failures without an open socket show up at once. The fake wall clock stays
 * put unless moved, which makes time stamps exact. Much of the checking goes through the session's
 * recorded calls, such as reconnects and control blocking.
 */
#include "MatchSocketFixture.h"
#include "core/TessLatencyLogger.h"
#include "engine/crypto/Encoding.h"
#include "match/Ingame.h"
#include "match/session/client/IngameClientSend.h"
#include "model/records/ActionResult.h"
#include "model/records/TeamRecords.h"
#include "net/websocket/WebSocket.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

using matchtest::Heard;
using nlohmann::json;
using Varnholt::Model::ActionResult;

// Some tests create the match root, which is reached statically, so it is destroyed before the
// base fixture tears down; otherwise a later test that expects no root would find one.
class IngameClientTest : public matchtest::MatchSocketFixture
{
protected:
    void TearDown() override
    {
        Ingame::Destroy();
        MatchSocketFixture::TearDown();
    }

    // Reads the same clock that stamps outgoing envelopes, so a value taken just before a send can
    // be compared for equality with the envelope's time.
    int64_t FakeNowMs() const { return IngameTimeSync::LocalPosixTime(); }
};

TEST_F(IngameClientTest, SendsEnvelopesWithIdsFromOneAndMatchesTheirReplies)
{
    // One method succeeds and the other is refused with 4005, so both ways a request can finish
    // are seen in one exchange.
    Scenario({{"shiftField", {{"code", 200}, {"result", {{"fieldType", 3}}}}},
              {"beginRest", {{"code", 4005}, {"msg", "already resting"}}}});
    ConnectAndWait();
    EXPECT_EQ(connects, 1);
    const int64_t sentAt = FakeNowMs();

    Heard<ActionResult> moved;
    Heard<Varnholt::Model::RestResult> rested;
    auto first = client->Request(IngameCatalogue::MoveMap, moved.Callback(), 3);
    // The enum argument travels as a number: BANDAGE arrives as restTypeCode 2 in the second
    // envelope.
    auto second = client->Request(IngameCatalogue::StartRest, rested.Callback(), CastingType::BANDAGE);
    EXPECT_EQ(first->State(), IngameRequestStates::Sent);
    EXPECT_EQ(client->PendingRequests().size(), 2u);
    ASSERT_TRUE(WaitFor([&] { return moved.calls == 1 && rested.calls == 1; })) << AllLogs();

    const auto texts = ReceivedTexts();
    ASSERT_EQ(texts.size(), 2u);
    // Compared as raw text, so the order of the members (method, id, time, param) is fixed as well
    // as their values. The second envelope is compared as parsed JSON, where order does not
    // matter.
    EXPECT_EQ(texts[0], R"({"method":"shiftField","id":1,"time":)" + std::to_string(sentAt) +
                            R"(,"param":{"typeCode":3}})");
    EXPECT_EQ(json::parse(texts[1])["id"], 2);
    EXPECT_EQ(json::parse(texts[1])["param"], json({{"restTypeCode", 2}}));

    EXPECT_EQ(first->State(), IngameRequestStates::Done);
    ASSERT_NE(moved.result, nullptr);
    EXPECT_EQ(moved.request, first);
    // A refusal still runs the callback, with a null result, and the request keeps the response so
    // that the caller can read its code.
    EXPECT_EQ(second->State(), IngameRequestStates::Error);
    EXPECT_EQ(rested.result, nullptr);
    ASSERT_NE(second->Response(), nullptr);
    EXPECT_EQ(second->Response()->code, 4005);
    EXPECT_TRUE(client->PendingRequests().empty());
    // Request and callback are tracked separately, so both lists have to be empty once the replies
    // are in; a refused request must not stay behind in either.
    EXPECT_EQ(client->PendingCallbackCount(), 0u);
    // Both blocked the controls when sent; every reply unblocks them.
    EXPECT_EQ(session->Count("block"), 2u);
    EXPECT_EQ(session->Count("unblock"), 2u);
}

TEST_F(IngameClientTest, IdsContinueAfterAReconnect)
{
    // Ids 1 and 2 go out on the first connection. The same client then connects again, and its
    // third request must carry 3 although the server sees a new connection number.
    ConnectAndWait();
    Heard<IngameNoResult> heard;
    (void)client->Request(IngameCatalogue::GameExit, heard.Callback());
    (void)client->Request(IngameCatalogue::GameExit, heard.Callback());
    // The same listener serves the three requests, so its call count runs on: 2 before the close,
    // 3 after the reconnect.
    ASSERT_TRUE(WaitFor([&] { return heard.calls == 2; }));
    Command({{"close", 1000}, {"reason", "bye"}});
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));
    // A close with code 1000 is counted here too: what matters is that the server began it, not
    // that it was clean.
    EXPECT_EQ(session->reconnects, 1) << "the server ended the connection: the reconnect policy decides";

    ConnectAndWait();
    (void)client->Request(IngameCatalogue::GameExit, heard.Callback());
    ASSERT_TRUE(WaitFor([&] { return heard.calls == 3; }));
    const json received = Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2]["envelope"]["id"], 3);
    EXPECT_EQ(received[2]["conn"], received[0]["conn"].get<int>() + 1);
}

TEST_F(IngameClientTest, WithoutAnOpenSocketRequestsFailAtOnce)
{
    // No connection was made, so nothing here waits: the callback has to have run by the time
    // Request returns.
    Heard<ActionResult> heard;
    auto request = client->Request(IngameCatalogue::EndRest, heard.Callback());
    // Synchronously, inside the call, still Unsent.
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(heard.result, nullptr);
    EXPECT_EQ(request->State(), IngameRequestStates::Unsent);
    EXPECT_EQ(session->Count("actionLog:게임 서버와 접속이 끊겼습니다."), 0u) << "no match root yet";

    // With a match root in place the same failing request also writes the lost-connection line to
    // the action log; the count going from 0 to 1 shows that the root makes the difference.
    Ingame::InitScenario();
    (void)client->Request(IngameCatalogue::EndRest, heard.Callback());
    EXPECT_EQ(heard.calls, 2);
    EXPECT_EQ(session->Count("actionLog:게임 서버와 접속이 끊겼습니다."), 1u);

    // Send takes no callback, so the failure is kept on the request itself as an Error state with
    // a message, unlike the two requests above, which stay Unsent.
    auto ping = client->Send("ping", {});
    EXPECT_EQ(ping->State(), IngameRequestStates::Error);
    EXPECT_EQ(ping->ExceptionMessage(), "WebSocket is not open");
    // The id counter moved for every envelope, sent or not.
    EXPECT_EQ(client->LastRequestId(), 3);
}

TEST_F(IngameClientTest, OnConnectRunsAfterAConnectionThatFailed)
{
    // A port nobody listens on: the connect fails with an error before the time-out.
    const std::string url = "ws://127.0.0.1:1/match";
    Heard<IngameNoResult> heard;
    // The connect callback also runs when the connection fails. The request it makes finds no open
    // socket and fails at once, which is why one call with a null result is the sign to wait for.
    client->Connect(url, [&] { (void)client->Request(IngameCatalogue::GameExit, heard.Callback()); });
    ASSERT_TRUE(WaitFor([&] { return heard.calls == 1; })) << AllLogs();
    EXPECT_EQ(client->State(), IngameClientStates::Closed);
    EXPECT_EQ(heard.result, nullptr);
    EXPECT_EQ(session->reconnects, 1) << "an error event starts the reconnect policy";
}

TEST_F(IngameClientTest, PingAndUnknownRepliesReachNoCallback)
{
    // The server's clock is put one minute ahead, so that the offset learned from the ping's reply
    // is a known number.
    const int64_t serverTime = FakeNowMs() + 60000;
    Scenario({{"ping", {{"code", 200}, {"time", serverTime}}}});
    ConnectAndWait();
    auto ping = client->Send("ping", {});
    EXPECT_EQ(ping->State(), IngameRequestStates::Sent);
    EXPECT_EQ(session->Count("block"), 1u);
    ASSERT_TRUE(WaitFor([&] { return ping->IsDone(); }));
    EXPECT_EQ(ping->State(), IngameRequestStates::Done);
    // The fake clock does not move between send and reply, so the round trip is 0 and the offset
    // is the plain difference: now + 60000 + 0 - now = 60000.
    EXPECT_EQ(client->TimeSync().minRtt, 0);
    EXPECT_EQ(client->TimeSync().delta, 60000);
    EXPECT_EQ(client->PendingCallbackCount(), 0u);
    EXPECT_EQ(ErrorCount("[IngameClient.OnResponse]"), 0u);

    // From here on requests are received but not answered, which leaves one callback waiting that
    // a stray reply could wrongly reach.
    Scenario({}, {{"noReply", true}});
    Heard<ActionResult> heard;
    (void)client->Request(IngameCatalogue::AbandonDeadEnemy, heard.Callback());
    const size_t errorsBefore = ErrorCount();
    // No request has id 999, so this reply must be dropped without an error. The notification sent
    // behind it arrives later on the same connection, so once it is queued the reply has been
    // handled.
    Command({{"reply", {{"id", 999}, {"code", 200}}}});
    Command({{"notify", {{"method", "marker"}}}});
    ASSERT_TRUE(WaitFor([&] { return client->NotificationCount() == 1; }));
    EXPECT_EQ(heard.calls, 0);
    EXPECT_EQ(client->PendingRequests().size(), 1u);
    EXPECT_EQ(ErrorCount(), errorsBefore);
}

TEST_F(IngameClientTest, RowsWithoutARecordSucceedWithAnEmptyObject)
{
    // The first reply has no result member and must still give a non-null empty object, so that
    // callers can tell success from failure. The second has one, and it is handed over as it came.
    Scenario({{"startRoom", {{"code", 200}}}, {"StartMatching", {{"code", 200}, {"result", {{"x", 1}}}}}});
    ConnectAndWait();
    Heard<IngameNoResult> started, matching;
    (void)client->Request(IngameCatalogue::StartRoom, started.Callback(), "RK");
    (void)client->Request(IngameCatalogue::StartMatching, matching.Callback(), "RK");
    ASSERT_TRUE(WaitFor([&] { return started.calls == 1 && matching.calls == 1; }));
    ASSERT_NE(started.result, nullptr);
    EXPECT_TRUE(started.result->is_object());
    EXPECT_TRUE(started.result->empty());
    ASSERT_NE(matching.result, nullptr);
    EXPECT_EQ((*matching.result)["x"], 1);
}

TEST_F(IngameClientTest, NotificationsQueueInArrivalOrder)
{
    ConnectAndWait();
    // One reply followed by a burst pushed behind it, then one binary (gzip) notification.
    Scenario(
        {{"ready2Move",
          {{"code", 200},
           {"result", {{"wasStarted", true}}},
           {"notifications",
            {{{"method", "startGame"}}, {{"method", "dead"}}, {{"method", "win"}, {"binary", true}}}}}}});
    Heard<Varnholt::Model::ReadyResult> heard;
    (void)client->Request(IngameCatalogue::Ready, heard.Callback());
    // The count of three covers the compressed notification too: it has to join the same queue
    // behind the two text ones, not overtake them or fall out.
    ASSERT_TRUE(WaitFor([&] { return client->NotificationCount() == 3; })) << AllLogs();
    EXPECT_EQ(session->Count("queued"), 3u);
    std::vector<std::string> order;
    WebSocketMessage next;
    // Taking messages until the call returns false empties the queue, so the vector holds the full
    // order.
    while (client->TryGetNextNotification(next))
        order.push_back(next.method);
    EXPECT_EQ(order, (std::vector<std::string>{"startGame", "dead", "win"}));
    // The lookup is case-sensitive: "Dead" gives "Que" while "dead", as the method is spelled on
    // the wire, gives an empty string, as does a name without an entry.
    EXPECT_EQ(client->GetExecuteType("Dead"), "Que");
    EXPECT_EQ(client->GetExecuteType("Win"), "Que");
    EXPECT_EQ(client->GetExecuteType("StartGame"), "");
    EXPECT_EQ(client->GetExecuteType("dead"), "");
}

TEST_F(IngameClientTest, GzipRepliesReadLikeText)
{
    // This scenario comes from a file.
    const std::string path = services.Root() + "/gzip-scenario.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is therefore complete before the server is told to read it.
    std::ofstream(path) << json({{"methods",
                                  {{"checkNoMove",
                                    {{"code", 200}, {"binary", true}, {"result", {{"remainCount", 2}}}}}}}})
                               .dump();
    server->Control("POST", "match/scenario", {{"file", path}});
    ConnectAndWait();
    Heard<Varnholt::Model::CheckNoMoveResult> heard;
    (void)client->Request(IngameCatalogue::CheckNoMove, heard.Callback());
    ASSERT_TRUE(WaitFor([&] { return heard.calls == 1; })) << AllLogs();
    ASSERT_NE(heard.result, nullptr);
    // The value 2 went through compression on the server and unpacking in the client, so reading
    // it back shows that a binary reply is matched to its request like a text one.
    EXPECT_EQ(heard.result->remainCount, 2);
    EXPECT_EQ(heard.request->State(), IngameRequestStates::Done);
}

TEST_F(IngameClientTest, EachMalformedFrameIsOneLoggedErrorAndNothingElse)
{
    // The request made below stays unanswered through the whole loop; at the end it must still be
    // pending, which shows that no bad frame ended the connection or completed it.
    Scenario({}, {{"noReply", true}});
    ConnectAndWait();
    Heard<ActionResult> heard;
    (void)client->Request(IngameCatalogue::KillEnemy, heard.Callback());
    // Each row names the frame, the command that makes the server send it, and the log tag
    // expected from the step that rejects it.
    struct Case
    {
        const char* what;
        json command;
        const char* logged;
    };
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a valid second byte, so the unpacked
    // bytes cannot be read as text even though they start and end like JSON.
    const std::string notUtf8 = engine::crypto::Base64Encode(std::vector<uint8_t>{'{', 0xC3, 0x28, '}'});
    // The tag tells how far a frame got: one that cannot be unpacked or decoded stops in OnBinary,
    // while one that yields readable text fails later in OnMessage, even if it came compressed.
    const Case cases[] = {
        {"text that is no JSON", {{"text", "{not json"}}, "[IngameClient.OnMessage]"},
        {"JSON that is no envelope", {{"text", "[1,2,3]"}}, "[IngameClient.OnMessage]"},
        {"an envelope member of the wrong kind",
         {{"text", R"({"id":"x","code":200})"}},
         "[IngameClient.OnMessage]"},
        {"binary that is no gzip",
         {{"binaryBase64", engine::crypto::Base64Encode(engine::crypto::AsBytes("plain bytes"))}},
         "[IngameClient.OnBinary]"},
        {"gzip of bytes that are no UTF-8", {{"gzipBase64", notUtf8}}, "[IngameClient.OnBinary]"},
        {"gzip of a text that is no envelope", {{"gzipText", "nope"}}, "[IngameClient.OnMessage]"},
        {"gzip past the message bound",
         {{"gzipZeros", Morwick::WebSocket::WebSocket::DefaultMaxMessageLength + 1}},
         "[IngameClient.OnBinary]"},
    };
    for (const Case& c : cases)
    {
        const size_t errors = ErrorCount();
        Command(c.command);
        // A marker behind each frame shows the frame was handled.
        Command({{"notify", {{"method", "marker"}}}});
        ASSERT_TRUE(WaitFor([&] { return client->NotificationCount() == 1; }, std::chrono::seconds(20)))
            << c.what;
        WebSocketMessage marker;
        // The marker is taken out again so that the next round's wait for a count of 1 starts from
        // an empty queue.
        ASSERT_TRUE(client->TryGetNextNotification(marker));
        EXPECT_EQ(ErrorCount(), errors + 1) << c.what << "\n" << AllLogs();
        EXPECT_EQ(ErrorCount(c.logged), 1u) << c.what;
        // Several rows expect the same tag, so the log is emptied after each one; otherwise the
        // check for exactly one match would count earlier rows.
        logs->Clear();
    }
    EXPECT_EQ(heard.calls, 0);
    EXPECT_EQ(client->State(), IngameClientStates::Connected);
    EXPECT_EQ(client->PendingRequests().size(), 1u);
}

TEST_F(IngameClientTest, ReleaseDeliversQueuedNotificationsBeforeItCancels)
{
    // Without a reply the request is still open when the connection ends, so its state can be used
    // to time the cancelling against the delivery.
    Scenario({}, {{"noReply", true}});
    ConnectAndWait();
    Heard<Varnholt::Model::ReconResult> heard;
    auto pending = client->Request(IngameCatalogue::Reconnoiter, heard.Callback());
    for (const char* name : {"first", "failing", "last"})
        Command({{"notify", {{"method", name}}}});
    ASSERT_TRUE(WaitFor([&] { return client->NotificationCount() == 3; }));

    std::vector<IngameRequestStates> seen;
    // Records the request's state during each delivery. Three times Sent proves that the queue is
    // emptied before pending requests are cancelled.
    session->onEndMessage = [&](const WebSocketMessage& message)
    {
        seen.push_back(pending->State());
        // The middle handler throws to show that one failing notification is logged and does not
        // keep "last" from being delivered or the release from finishing.
        if (message.method == "failing")
            throw std::runtime_error("handler failed");
    };
    Command({{"close", 1000}});
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));

    std::vector<std::string> delivered;
    for (const auto& message : session->delivered)
        delivered.push_back(message.method);
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "failing", "last"}));
    EXPECT_EQ(seen, std::vector<IngameRequestStates>(3, IngameRequestStates::Sent));
    EXPECT_EQ(ErrorCount("handler failed"), 1u);
    EXPECT_EQ(pending->State(), IngameRequestStates::Error);
    EXPECT_EQ(pending->ExceptionMessage(), "WebSocket is closed");
    EXPECT_EQ(heard.calls, 0) << "a cancelled request's callback is dropped";
    EXPECT_EQ(client->NotificationCount(), 0u);
    EXPECT_EQ(client->Socket(), nullptr);
    EXPECT_EQ(session->Count("closePanel"), 1u);
}

TEST_F(IngameClientTest, CloseByState)
{
    // Connected: a clean close, released by its close event, no reconnect.
    ConnectAndWait();
    client->Close();
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));
    // Client and server notice the close at different moments, so the server's view is waited for
    // separately before its close code is read.
    ASSERT_TRUE(WaitFor([&] { return !Connections()[0]["open"].get<bool>(); }));
    EXPECT_EQ(Connections()[0]["closeCode"], 1000);
    EXPECT_EQ(session->reconnects, 0);
    // Closed: the reconnect policy.
    client->Close();
    EXPECT_EQ(session->reconnects, 1);

    // After "leftRoom": nothing, the connection stays.
    ConnectAndWait();
    Heard<IngameNoResult> left;
    (void)client->LeftRoom(true, left.Callback());
    // Leaving changes the state at once, before the reply is in. Close then finds Unconnected and
    // does nothing, so the reply can still arrive over the open connection.
    EXPECT_EQ(client->State(), IngameClientStates::Unconnected);
    client->Close();
    ASSERT_TRUE(WaitFor([&] { return left.calls == 1; }));
    EXPECT_TRUE(Connections()[1]["open"].get<bool>());
    EXPECT_EQ(session->reconnects, 1);
    // The flag passed to LeftRoom travels as a number: true is sent as waiting 1.
    EXPECT_EQ(Received().back()["envelope"]["param"], json({{"waiting", 1}}));

    // Before any connection: Unconnected, nothing.
    NewClient();
    client->Close();
    EXPECT_EQ(client->State(), IngameClientStates::Unconnected);
}

TEST_F(IngameClientTest, AConnectionTheServerEndedReconnectsAndOneTheClientClosedOnlyReleases)
{
    // The counter is static and may already have been raised by other tests, so only differences
    // from this starting value are compared.
    const int32_t disconnects = TessLatencyLogger::disconnectCount;
    // The server's process gone: the stream ends under an open socket (4001, no error event).
    ConnectAndWait();
    Command({{"drop", true}});
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));
    // Losing the stream without a close handshake counts as one reconnect and one disconnect, not
    // one for each event seen on the way.
    EXPECT_EQ(session->reconnects, 1) << "a lost connection is not left without a retry";
    EXPECT_TRUE(logs->Contains("[IngameClinet.OnClose] wasClean: False, code: 4001"));
    EXPECT_EQ(TessLatencyLogger::disconnectCount, disconnects + 1);

    ConnectAndWait();
    // A reset reaches the client as an error, not as a plain end of the stream, yet it must add
    // exactly one to both counts as well.
    Command({{"reset", true}});
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));
    EXPECT_EQ(session->reconnects, 2);
    EXPECT_EQ(TessLatencyLogger::disconnectCount, disconnects + 2);

    // The server going away with a close handshake leaves the match as surely.
    ConnectAndWait();
    Command({{"close", 1001}, {"reason", "going away"}});
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));
    EXPECT_EQ(session->reconnects, 3);
    EXPECT_EQ(TessLatencyLogger::disconnectCount, disconnects + 3);

    // A close of our own, and the server's close after the leave, are endings, not losses.
    ConnectAndWait();
    client->Close();
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));
    ConnectAndWait();
    // The server closes right behind its reply to the leave. The client has already left by then,
    // so both counters stay at 3.
    Scenario({{"leftRoom", {{"code", 200}, {"after", {{"close", 1000}}}}}});
    Heard<IngameNoResult> left;
    (void)client->LeftRoom(false, left.Callback());
    ASSERT_TRUE(WaitFor([&] { return Connections().back()["open"] == false; }));
    EXPECT_EQ(session->reconnects, 3);
    EXPECT_EQ(TessLatencyLogger::disconnectCount, disconnects + 3);

    // While a reconnect is under way, an error only clears the flag.
    ConnectAndWait();
    // With the flag set, the reset that earlier raised the count leaves it at 3 and only clears
    // the flag, so a reconnect under way does not start another.
    client->SetIsReconnecting(true);
    Command({{"reset", true}});
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));
    EXPECT_EQ(session->reconnects, 3);
    EXPECT_FALSE(client->IsReconnecting());
    EXPECT_TRUE(logs->Contains("[IngameClient.OnError] isReconnecting is true"));
}

TEST_F(IngameClientTest, AConnectThatNeverCompletesTimesOutAfterAboutTenSeconds)
{
    // The raw peer reads the opening request and never answers it.
    const int script = server->Control("POST", "raw/script", {{"steps", json::array()}})["id"].get<int>();
    const std::string url = "ws://127.0.0.1:" + std::to_string(server->AnnouncedPort("RAWTCP")) + "/raw/" +
                            std::to_string(script);
    client->Connect(url, [this] { ++connects; });
    // The socket has to exist before virtual time is moved, so that the seconds below fall within
    // the connection attempt.
    ASSERT_TRUE(WaitFor([&] { return client->Socket() != nullptr; }));
    // At 9.5 s the client is still Connecting and nothing has been destroyed; one more second
    // takes it to 10.5 s, past the limit.
    RunFor(9.5);
    EXPECT_EQ(client->State(), IngameClientStates::Connecting);
    EXPECT_EQ(session->Count("destroy:1.000000"), 0u);
    RunFor(1.0);
    EXPECT_EQ(client->State(), IngameClientStates::Closed);
    EXPECT_EQ(session->Count("destroy:1.000000"), 1u);
    // A time-out does not run the connect callback, whereas a connection that fails with an error
    // does.
    EXPECT_EQ(connects, 0);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[IngameClient.Connect] timed out"));
}

TEST_F(IngameClientTest, AStalledServerHoldsRepliesUntilItGoesOn)
{
    Scenario({}, {{"code", 200}, {"result", json::object()}});
    ConnectAndWait();
    Command({{"stall", true}});
    std::vector<int64_t> answered;
    // Notes only replies with a result, so a request that failed or was cancelled would not pass
    // for an answer.
    const Response<ActionResult> note =
        [&answered](const std::shared_ptr<IngameRequest>& request, std::shared_ptr<ActionResult> result)
    {
        if (result)
            answered.push_back(request->RequestId);
    };
    (void)client->Request(IngameCatalogue::EnterPassCode, note);
    (void)client->Request(IngameCatalogue::UnlockMap, note);
    // The server has read both requests although it is stalled: the stall holds back what it
    // sends, not what it receives.
    ASSERT_TRUE(WaitForReceived(2));
    // This wait is meant to run out: 200 ms without an answer is the evidence that the replies are
    // held.
    EXPECT_FALSE(WaitFor([&] { return !answered.empty(); }, std::chrono::milliseconds(200)));
    EXPECT_EQ(client->PendingRequests().size(), 2u);

    Command({{"stall", false}});
    ASSERT_TRUE(WaitFor([&] { return answered.size() == 2; }));
    // The held replies come out in the order the requests were sent, with ids 1 and 2.
    EXPECT_EQ(answered, (std::vector<int64_t>{1, 2}));
}

TEST_F(IngameClientTest, RowsWithRulesOfTheirOwn)
{
    // A list of replies is used up in turn: the first rejoin is refused with 4012, the second
    // succeeds.
    Scenario({{"reJoinRoom", {{{"code", 4012}}, {{"code", 200}, {"result", json::object()}}}}});
    ConnectAndWait();

    Heard<IngameNoResult> saved;
    // An unknown tutorial number is turned down before anything is sent: there is no request
    // object, and the callback does not run. That is why the server sees three texts in the end,
    // one save and two rejoins.
    EXPECT_EQ(client->SaveTutorialStep(7, 1, saved.Callback()), nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Invalid tutorial code : 7"));
    EXPECT_EQ(saved.calls, 0);
    ASSERT_NE(client->SaveTutorialStep(202, 3, saved.Callback()), nullptr);

    client->ReconnectTryCount = 4;
    Heard<Varnholt::Model::MyInfoData> rejoined;
    (void)client->ReJoinRoom(55, rejoined.Callback());
    ASSERT_TRUE(WaitFor([&] { return rejoined.calls == 1; }));
    EXPECT_EQ(rejoined.result, nullptr);
    EXPECT_EQ(client->ReconnectTryCount, 4) << "a refused rejoin keeps the count";
    (void)client->ReJoinRoom(55, rejoined.Callback());
    ASSERT_TRUE(WaitFor([&] { return rejoined.calls == 2; }));
    EXPECT_NE(rejoined.result, nullptr);
    // Only a successful rejoin sets the count back: it stays at 4 after the refusal and drops to 0
    // here.
    EXPECT_EQ(client->ReconnectTryCount, 0);

    const auto texts = ReceivedTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(json::parse(texts[0])["method"], "saveTutorialStep");
    EXPECT_EQ(json::parse(texts[0])["param"], json({{"tutorialNum", 202}, {"tutorialStep", 3}}));
    EXPECT_EQ(json::parse(texts[1])["param"], json({{"userNum", 55}}));
}

} // namespace
