// The match client's watchdog against the test server: the match socket holds the request back,
// the watch module answers (or fails) the two probes. Frames and the UTC clock move together on
// virtual time; waits for the peer run frames without moving either.
#include "match/session/client/IngameClientWatchdog.h"

#include "MatchSocketFixture.h"
#include "core/TessLatencyLogger.h"
#include "engine/runtime/SceneManager.h"
#include "match/hud/IngameUIManager.h"
#include "services/QeGameManager.h"
#include "support/ApiOnTestServer.h"

#include <gtest/gtest.h>

namespace
{

using nlohmann::json;

// Runs the match client in the Ingame scene with the API and both probe addresses pointed at the
// test server. The test moves virtual time with Age and waits for the server with WaitFor, so that
// a request's age and the server's answers can be controlled apart.
class Watchdog : public matchtest::MatchSocketFixture
{
protected:
    void SetUp() override
    {
        MatchSocketFixture::SetUp();
        QeGameManager::ResetInstanceForTests();
        // Empty scenes under the numbers 0 to 6 let Enter load a scene by its enum value without
        // any content.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        Enter(QeE_GAMESCENE_TYPE::Ingame);
        vhtest::UseApiOn(*server);
        server->Control("POST", "game/watch", json::object());
        // The setting is static, so its own value is kept and put back in TearDown; otherwise
        // later tests would probe this server's address.
        savedProbe = IngameWatchdogSettings::probePage;
        IngameWatchdogSettings::probePage = server->baseUrl() + "/watch/probe";
        ui = engine::SceneObject::Create("IngameUIManager")->AddComponent<IngameUIManager>();
        // The object has to survive scene loads, because the lobby test enters another scene and
        // still reads the indicator through this pointer.
        engine::DontDestroyOnLoad(ui->Owner());
        Scenario({{"act", {{"noReply", true}}}, {"slow", {{"delayMs", 300}}}});
        Fresh();
    }
    void TearDown() override
    {
        IngameWatchdogSettings::probePage = savedProbe;
        MatchSocketFixture::TearDown();
        QeGameManager::ResetInstanceForTests();
    }

    // A new socket object (the scene load may have taken the first one).
    void Fresh()
    {
        // The reference yields null if a scene load has already destroyed the object, so only one
        // that still exists is removed before NewClient makes the next.
        if (engine::SceneObject* old = held.Get())
            engine::DestroyImmediate(old);
        NewClient();
        held = engine::Ref<engine::SceneObject>(object);
        connects = 0;
    }
    void Enter(QeE_GAMESCENE_TYPE scene)
    {
        engine::SceneManager::LoadScene(engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(scene));
        // A frame of zero length lets the load take effect without making any request older.
        Step(0.0);
    }
    // Moves frames and the UTC clock on together, a frame at a time.
    void Age(double seconds)
    {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient that lands just below a
        // whole number does not lose a frame.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            services.WallClock().Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(kFrame)));
            Step(kFrame);
        }
    }
    json Probed() { return server->Control("GET", "game/watch")["requests"]; }
    // Runs frames without moving the clocks until both probes of a look have been answered.
    void WaitForProbes(int looks)
    {
        // The counts add up from the server's last reset, so a second look is waited for with 2,
        // not 1.
        ASSERT_TRUE(WaitFor(
            [&]
            {
                const json seen = Probed();
                return seen["probe"].get<int>() >= looks && seen["status"].get<int>() >= looks;
            }));
        // Long enough for the answers to reach the client's frame loop.
        (void)WaitFor([] { return false; }, std::chrono::milliseconds(300));
    }
    void SendAct(const std::string& method = "act")
    {
        (void)client->Send(method, {});
        // The request has reached the server before the caller starts to age it, so silence
        // afterwards is the server's.
        ASSERT_TRUE(WaitForReceived(1));
    }

    std::string savedProbe;
    IngameUIManager* ui = nullptr;
    engine::Ref<engine::SceneObject> held;
};

TEST_F(Watchdog, FiresOnlyForARequestOlderThanTheMatchTimeOutAndNotWhileReconnecting)
{
    struct Case
    {
        double age;
        bool reconnecting;
        bool fires;
    };
    // The first two rows bracket the two-second limit: 1.9 s stays quiet, 2.1 s fires. The third
    // repeats 2.1 s with a reconnect under way, which must hold the watchdog back.
    for (const Case c : {Case{1.9, false, false}, Case{2.1, false, true}, Case{2.1, true, false}})
    {
        SCOPED_TRACE(testing::Message() << "age " << c.age << (c.reconnecting ? " reconnecting" : ""));
        // The server is reset for each row, so its watch module and scenario are set up anew, and
        // a fresh client keeps the previous row's pending request out.
        server->Reset();
        server->Control("POST", "game/watch", json::object());
        Scenario({{"act", {{"noReply", true}}}});
        Fresh();
        ConnectAndWait();
        ASSERT_TRUE(client->IsInternetCheckRunning());
        client->SetIsReconnecting(c.reconnecting);
        const int32_t disconnects = TessLatencyLogger::disconnectCount;
        SendAct();
        Age(c.age);
        EXPECT_EQ(ui->p_networkIndicator(), c.fires);
        EXPECT_EQ(TessLatencyLogger::disconnectCount, disconnects + (c.fires ? 1 : 0));
        if (c.fires)
            WaitForProbes(1);
        else
            EXPECT_EQ(Probed()["probe"].get<int>(), 0);
        EXPECT_EQ(session->reconnects, 0);
        // The indicator belongs to an object shared by the rows; left on after the second, it
        // would make the third look as if it had fired.
        ui->ShowNetworkIndicator(false);
    }
}

TEST_F(Watchdog, AReplyDuringTheFirstLookClearsTheIndicatorWithoutReconnecting)
{
    ConnectAndWait();
    (void)client->Send("slow", {});
    // The reply's 300 ms pass on the server, while Age moves virtual time, so the request can be
    // 2.1 s old with its reply still on the way.
    Age(2.1);
    ASSERT_TRUE(ui->p_networkIndicator());
    ASSERT_TRUE(WaitFor([&] { return client->PendingRequests().empty(); }));
    Step(kFrame);
    Step(kFrame);
    EXPECT_FALSE(ui->p_networkIndicator());
    // Five more seconds, longer than the grace period, show that the answered look leaves nothing
    // behind that reconnects later.
    Age(5.0);
    EXPECT_EQ(session->reconnects, 0);
    EXPECT_EQ(client->State(), IngameClientStates::Connected);
}

TEST_F(Watchdog, ASilentServerIsGivenThreeSecondsOnceTheProbesAnswerThenTheConnectionEnds)
{
    ConnectAndWait();
    SendAct();
    Age(2.1);
    WaitForProbes(1);
    // The grace period starts once the probes have answered: 2.8 s later the client still waits,
    // and 0.3 s more makes 3.1 s and ends the connection.
    Age(2.8);
    EXPECT_EQ(session->reconnects, 0);
    EXPECT_TRUE(ui->p_networkIndicator());
    Age(0.3);
    EXPECT_EQ(session->reconnects, 1);
    EXPECT_TRUE(logs->Contains("[InternetReachabilityCheck] WebSokect is expired."));
    EXPECT_TRUE(logs->Contains("[OnRequestTimeout] request timeout trying count over. start reconnect."));
    EXPECT_FALSE(ui->p_networkIndicator());
    EXPECT_EQ(client->State(), IngameClientStates::Closed);
    EXPECT_TRUE(client->PendingRequests().empty());
    EXPECT_EQ(Probed()["probe"].get<int>(), 1) << "one look was enough";
}

TEST_F(Watchdog, FailingProbesJudgeTheNetworkOffline)
{
    // Either probe failing is enough: one row answers the first probe with 503, the other cuts the
    // connection of the second.
    for (const json& failure : {json{{"route", "probe"}, {"status", 503}, {"times", 0}},
                                json{{"route", "status"}, {"destroy", true}, {"times", 0}}})
    {
        SCOPED_TRACE(failure.dump());
        server->Reset();
        server->Control("POST", "game/watch", json::object());
        server->Control("POST", "game/watch/fail", failure);
        Scenario({{"act", {{"noReply", true}}}});
        Fresh();
        logs->Clear();
        ConnectAndWait();
        SendAct();
        Age(2.1);
        WaitForProbes(1);
        // The first look waits out its two seconds; the second ends at its first failing probe.
        EXPECT_EQ(session->reconnects, 0);
        Age(2.0);
        WaitForProbes(2);
        Step(kFrame);
        EXPECT_EQ(session->reconnects, 1);
        EXPECT_TRUE(logs->Contains("[InternetReachabilityCheck] Internet is offline."));
        // The two log lines tell the verdicts apart: a network judged offline must not be reported
        // as an expired socket.
        EXPECT_FALSE(logs->Contains("WebSokect is expired."));
        EXPECT_FALSE(ui->p_networkIndicator());
        EXPECT_EQ(client->State(), IngameClientStates::Closed);
    }
}

TEST_F(Watchdog, InTheLobbyOnlyALongOverdueRequestEndsTheConnectionAndNothingIsProbed)
{
    Enter(QeE_GAMESCENE_TYPE::LobbyScene);
    Fresh();
    ConnectAndWait();
    SendAct();
    // The same age would light the indicator in a match; in the lobby nothing happens yet.
    Age(2.1);
    EXPECT_EQ(session->reconnects, 0);
    world.AdvanceClock(497.0); // 499.1 s in all, on the real clock
    Step(kFrame);
    EXPECT_EQ(session->reconnects, 0);
    // This takes the wait from 499.1 s to 500.1 s, across the lobby's much longer limit. Moving
    // the clock alone does nothing; the steps let the client look at it.
    world.AdvanceClock(1.0);
    Step(kFrame);
    Step(kFrame);
    EXPECT_EQ(session->reconnects, 1);
    EXPECT_FALSE(ui->p_networkIndicator());
    EXPECT_EQ(Probed()["probe"].get<int>(), 0);
    EXPECT_EQ(Probed()["status"].get<int>(), 0);
}

TEST_F(Watchdog, ProbeAddressesFollowTheSettingsAndTheApi)
{
    EXPECT_EQ(IngameClientWatchdog::FirstProbeAddress(), server->baseUrl() + "/watch/probe");
    EXPECT_EQ(IngameClientWatchdog::SecondProbeAddress(), server->baseUrl() + "/api/status");
    // The address saved in SetUp is the setting's own value, read before the test server's
    // replaced it. Only the scheme is checked.
    EXPECT_EQ(std::string_view(savedProbe).substr(0, 8), "https://");
    EXPECT_EQ(std::string_view(IngameWatchdogSettings::regionalProbePage).substr(0, 8), "https://");
}

} // namespace
