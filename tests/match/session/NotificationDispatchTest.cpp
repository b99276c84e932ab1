/*
 * Feeds a notification component with messages, mostly handed straight to the client through
 * HandleText, and checks which handlers run, in what order, and which messages wait. A method name
 * gets a capital first letter and is looked up in the table that RecordingNotification returns;
 * the handler found there writes to the journal, which the tests compare. Delivery runs in a
 * routine that needs a connected client, so the tests connect before they feed messages, except
 * the one about starting too early. HeldNotifications adds a loaded match scene, where deaths and
 * wins wait in NotificationsQueueMananger during a search.
 */
#include "MatchSessionFixture.h"
#include "engine/json/Record.h"
#include "engine/runtime/SceneManager.h"
#include "match/Ingame.h"
#include "match/session/Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/NotificationsQueueMananger.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

struct CountParam
{
    int32_t n = 0;
};
VH_JSON_RECORD(CountParam, (n))

// A notification component with handlers of its own, as the match's components declare them.
class RecordingNotification : public Ingame_Socket_Notification
{
public:
    // One entry per handler call that completed, so its order is the order of delivery. Fail
    // throws and leaves no entry.
    std::vector<std::string> journal;

    void Count(const CountParam& param) { journal.push_back("Count " + std::to_string(param.n)); }
    void Fail(const CountParam&) { throw std::runtime_error("the handler failed"); }
    // Not named Dead: that would hide the base's own handler of a death.
    void Died(const CountParam& param) { journal.push_back("Dead " + std::to_string(param.n)); }
    void Win(const CountParam& param) { journal.push_back("Win " + std::to_string(param.n)); }

    // Runs before the handler and decides what record it gets. A ban carries no payload, so it
    // yields an empty argument; other methods are read as CountParam.
    engine::CallArg DeserializeParam(const WebSocketMessage& msg) override
    {
        if (msg.method == "userBaned")
            return {};
        return GetNotificationParam<CountParam>(msg);
    }
    const engine::NamedCallTable* NamedCalls() const override
    {
        // Static because the caller gets a pointer to it, which has to outlive this call. The
        // string is the name looked up, so "dead" becomes "Dead" and reaches Died.
        static const engine::NamedCallTable table{{
            engine::NamedCall("Count", &RecordingNotification::Count),
            engine::NamedCall("Fail", &RecordingNotification::Fail),
            engine::NamedCall("Dead", &RecordingNotification::Died),
            engine::NamedCall("Win", &RecordingNotification::Win),
        }};
        return &table;
    }
};

class NotificationDispatch : public match_test::MatchSessionFixture
{
protected:
    void SetUp() override
    {
        MatchSessionFixture::SetUp();
        // Sits on the same object as the client and the facade, and the base SetUp has to run
        // first because it creates that object.
        notification = object->AddComponent<RecordingNotification>();
    }
    static std::string Text(const std::string& method, nlohmann::json param = nullptr)
    {
        return Notification(method, std::move(param)).dump();
    }
    RecordingNotification* notification = nullptr;
};

TEST_F(NotificationDispatch, HandlerNamesCapitaliseTheFirstLetterOnly)
{
    EXPECT_EQ(Socket_Notification::HandlerName("startGame"), "StartGame");
    EXPECT_EQ(Socket_Notification::HandlerName("x"), "X");
    // An empty name has no first letter to change and must come back empty.
    EXPECT_EQ(Socket_Notification::HandlerName(""), "");
    EXPECT_EQ(Socket_Notification::HandlerName("Win"), "Win");
}

TEST_F(NotificationDispatch, ABurstIsDeliveredInArrivalOrderWithinOneStep)
{
    ConnectClient();
    // The first one starts the routine, which delivers it at once; the rest wait for its next step.
    client->HandleText(Text("count", {{"n", 1}}));
    EXPECT_EQ(notification->journal, std::vector<std::string>{"Count 1"});
    EXPECT_EQ(facade->p_notification(), notification);
    client->HandleText(Text("count", {{"n", 2}}));
    client->HandleText(Text("count", {{"n", 3}}));
    client->HandleText(Text("count", {{"n", 4}}));
    // Messages 2 to 4 are queued but not yet delivered, as no frame has run since the first.
    EXPECT_EQ(notification->journal.size(), 1u);
    Step(0.0);
    EXPECT_EQ(notification->journal, (std::vector<std::string>{"Count 1", "Count 2", "Count 3", "Count 4"}));

    // Over the wire the same.
    Push(Notification("count", {{"n", 5}}), [&] { return notification->journal.size() == 5; });
    EXPECT_EQ(notification->journal.back(), "Count 5");
}

TEST_F(NotificationDispatch, NamesOfMembersNoTableDeclaresReachNothing)
{
    ConnectClient();
    // With a capital first letter these would name operations such as Close or ReleaseWebSocket.
    // The table lists none of them, so the lookup must find nothing to call.
    for (const char* name : {"close", "leftRoom", "releaseWebSocket", "destroySocket", "startPing", "unknownThing"})
        client->HandleText(Text(name, {{"n", 1}}));
    client->HandleText(Text("count", {{"n", 9}}));
    RunFrames(2);
    // The valid message sent last still arrives, which shows that the unknown names did not stop
    // the routine.
    EXPECT_EQ(notification->journal, std::vector<std::string>{"Count 9"});
    EXPECT_EQ(client->State(), IngameClientStates::Connected);
    EXPECT_EQ(facade->p_ingameClient(), client);
    RunFrames(2);
    EXPECT_TRUE(SentMethods().empty());
}

TEST_F(NotificationDispatch, AMissingPayloadOrAFailingHandlerIsLoggedAndTheNextStillArrives)
{
    ConnectClient();
    client->HandleText(Text("count", {{"n", 1}}));
    // Start the routine with a good message, then empty the log, so that the checks below see only
    // what the bad messages wrote.
    logs->Clear();
    client->HandleText(Text("count"));                  // no payload
    client->HandleText(Text("count", {{"n", "text"}})); // a payload that does not read
    client->HandleText(Text("fail", {{"n", 2}}));
    client->HandleText(Text("count", {{"n", 3}}));
    Step(0.0);
    EXPECT_EQ(notification->journal, (std::vector<std::string>{"Count 1", "Count 3"}));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Count was called without its record"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "the payload of count does not read"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "the handler failed"));
}

TEST_F(NotificationDispatch, ARoutineStartedWhileConnectingEndsAndIsNotRestartedWhileHeld)
{
    client->Connect(WsUrl("/ws/command"), [] {});
    facade->SetNotification(notification);
    // Started by hand, since no message has arrived yet to start it. It finds the client still
    // connecting, logs that and ends.
    facade->StartRoutine(notification->Notification());
    EXPECT_TRUE(logs->Contains("[Notification] Invalid statement :Connecting"));
    ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Connected; }));

    client->HandleText(Text("count", {{"n", 1}}));
    RunFrames(3);
    EXPECT_TRUE(notification->journal.empty());
    // The facade still holds the ended routine, so the new message starts no other one and stays
    // queued even over three frames.
    EXPECT_EQ(client->NotificationCount(), 1u);

    // The release delivers what waits, at once and in order, without the hold queue.
    client->HandleText(Text("fail", {{"n", 2}}));
    client->HandleText(Text("win", {{"n", 3}}));
    client->ReleaseWebSocket(true);
    // Three messages were waiting. The failing one in the middle leaves no entry and does not keep
    // the win behind it from being delivered.
    EXPECT_EQ(notification->journal, (std::vector<std::string>{"Count 1", "Win 3"}));
    EXPECT_EQ(client->State(), IngameClientStates::Closed);
}

TEST_F(NotificationDispatch, ABanReachesTheFacadeWhichLeavesTheRoom)
{
    ConnectClient();
    // The condition reads the server's log, so the wait ends once the client's answer has reached
    // the server.
    Push(Notification("userBaned"), [&] { return !SentMethods().empty(); });
    EXPECT_EQ(SentMethods(), std::vector<std::string>{"leftRoom"});
    EXPECT_TRUE(notification->journal.empty());
}

class HeldNotifications : public NotificationDispatch
{
protected:
    void PrepareWorld() override
    {
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        // The match scene is loaded, and a frame run, before SetUp makes the socket object.
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
    }
};

TEST_F(HeldNotifications, DeathAndWinWaitForTheSearchAndEverythingElseDoesNot)
{
    ConnectClient();
    Ingame::Init(Varnholt::Model::MyInfoData{});
    Ingame::inst->game().gameStatus = IngameStatus::Searching;
    client->HandleText(Text("dead", {{"n", 1}}));
    client->HandleText(Text("count", {{"n", 2}}));
    client->HandleText(Text("win", {{"n", 3}}));
    Step(0.0);
    // The death arrived before the count, yet only the count is delivered; the death and the win
    // are the two held.
    EXPECT_EQ(notification->journal, std::vector<std::string>{"Count 2"});
    NotificationsQueueMananger* queue = NotificationsQueueMananger::Instance();
    EXPECT_EQ(queue->HeldCount(), 2u);

    Ingame::inst->game().gameStatus = IngameStatus::Idle;
    queue->ExecuteNotification();
    // One call delivers just the oldest held message at once. The win follows during the later
    // frames, which leaves the queue empty.
    EXPECT_EQ(notification->journal, (std::vector<std::string>{"Count 2", "Dead 1"}));
    RunFrames(4);
    EXPECT_EQ(notification->journal, (std::vector<std::string>{"Count 2", "Dead 1", "Win 3"}));
    EXPECT_FALSE(queue->IsRemainQue());

    // Without a search they pass at once.
    client->HandleText(Text("dead", {{"n", 4}}));
    Step(0.0);
    EXPECT_EQ(notification->journal.back(), "Dead 4");
}

} // namespace
