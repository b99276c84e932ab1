/*
 * Drives the scenario debugger over real loopback sockets while the tests step the scene by hand.
 * A client connects and writes, and the debugger picks the text up in later frames, so the tests
 * pump until the expected state shows. Text that starts with "@" carries markup for a job line of
 * the scenario manager, and "%CL" clears that line. The port is a static setting that outlives a
 * test, so it is set before a debugger starts and put back afterwards.
 */
#include "scenario/debug/ScenarioDebugger.h"

#include "../ScenarioFixture.h"
#include "engine/net/IpAddress.h"
#include "engine/net/TcpListener.h"
#include "engine/net/TcpSocket.h"
#include "engine/platform/FakeServices.h"
#include "scenario/debug/StroyDebugServer.h"
#include "support/Pump.h"

#include <gtest/gtest.h>
#include <span>

using vhtest::ScenarioFixture;

namespace
{

// A debugger program on loopback: connects to the scene's debug port, writes text and reads
// what the scene reports.
class LoopbackDebugger
{
public:
    // Polls up to 2000 times with a 1 ms sleep, so it waits about two seconds or more before
    // giving up. It does not step the scene: the system completes the connection on the listening
    // port, and callers then pump frames until the debugger reports the link.
    bool Connect(uint16_t port)
    {
        if (!socket.BeginConnect(*engine::IpAddress::Parse("127.0.0.1"), port))
            return false;
        for (int i = 0; i < 2000; ++i)
        {
            const engine::ConnectPoll poll = socket.PollConnect();
            if (poll.status == engine::ConnectPoll::Status::Connected)
                return true;
            if (poll.status == engine::ConnectPoll::Status::Failed)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void Write(std::string_view text)
    {
        ASSERT_TRUE(
            socket.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
                .Ok());
    }
    // What has arrived so far.
    std::string Take()
    {
        std::string text;
        for (;;)
        {
            // A read that found no data can stay pending after Take returns; the next call polls
            // that one instead of starting another.
            if (!socket.IsReadPending() && !socket.BeginRead(buffer))
                return text;
            const engine::ReadPoll poll = socket.PollRead();
            if (poll.status != engine::ReadPoll::Status::Data)
                return text;
            text.append(reinterpret_cast<const char*>(buffer.data()), poll.count);
        }
    }

    engine::TcpSocket socket;
    // A member and not a local, because a pending read may still fill it between two calls of
    // Take. Longer text comes out in pieces of up to 256 bytes.
    std::array<uint8_t, 256> buffer{};
};

class ScenarioDebuggerTest : public ScenarioFixture
{
protected:
    void SetUp() override
    {
        // Both settings must be in place before a debugger starts: the build flag decides whether
        // it listens, and port 0 avoids a clash with a port already in use.
        services.Device().SetDevelopmentBuild(true);
        StroyDebugServer::SetPort(0);
        ScenarioFixture::SetUp();
    }
    void TearDown() override
    {
        ScenarioFixture::TearDown();
        StroyDebugServer::SetPort(StroyDebugServer::DEBUG_PORT);
    }

    ScenarioDebugger* AddDebugger()
    {
        auto* added =
            engine::SceneObject::Create("ScenarioDebugger", scenarioObject)->AddComponent<ScenarioDebugger>();
        Step(); // Start opens the listener
        return added;
    }
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(); });
    }

    engine::ScopedFakeServices services;
};

TEST_F(ScenarioDebuggerTest, RunsTheMarkupADebuggerSends)
{
    ScenarioDebugger* debugger = AddDebugger();
    ASSERT_NE(debugger->p_server(), nullptr);
    ASSERT_TRUE(debugger->p_server()->IsListening());
    const uint16_t port = debugger->p_server()->Port();
    EXPECT_NE(port, 0) << "port 0 lets the system choose";
    EXPECT_TRUE(logs->Contains("listening on 127.0.0.1:" + std::to_string(port)));

    LoopbackDebugger client;
    ASSERT_TRUE(client.Connect(port));
    ASSERT_TRUE(PumpUntil([&] { return debugger->p_connected(); }));
    client.Write(R"(@<contents><wait ms="200"/><switch id="ran" value="true"/></contents>)");
    // The 200 ms wait keeps the line busy long enough to be seen here; a job counts whether it is
    // queued or already running.
    ASSERT_TRUE(
        PumpUntil([&] { return debugger->p_queue()->Count() + debugger->p_queue()->ActiveCount() > 0; }));
    EXPECT_EQ(manager->p_jobLines().back(), debugger->p_queue()) << "the debugger's line is bound";
    ASSERT_TRUE(PumpUntil([&] { return Switch("ran").has_value(); }));
}

TEST_F(ScenarioDebuggerTest, IgnoresMarkupItCannotReadAndClearsOnRequest)
{
    ScenarioDebugger* debugger = AddDebugger();
    const auto lines = manager->p_jobLines().size();
    // A body split by the network arrives as two messages: the first does not parse, the rest
    // does not start with "@".
    debugger->Receive(R"(@<contents><wait ms=")");
    debugger->Receive(R"(100"/></contents>)");
    // A near miss of "%CL", which must not be taken as a clear.
    debugger->Receive("%C");
    EXPECT_EQ(debugger->p_queue()->Count(), 0u);
    EXPECT_EQ(manager->p_jobLines().size(), lines);
    EXPECT_TRUE(logs->Contains("[ScenarioDebugger] the markup does not parse"));

    debugger->Receive(R"(@<contents><wait ms="5000"/><wait/></contents>)");
    Step();
    // At this point the first wait runs and the second is queued. The request drops both and
    // leaves one end job, hence a count of 1 with nothing active.
    debugger->Receive("%CL");
    EXPECT_EQ(debugger->p_queue()->Count(), 1u) << "one end job";
    EXPECT_EQ(debugger->p_queue()->ActiveCount(), 0);
}

TEST_F(ScenarioDebuggerTest, ReportsTouchesAsAbsoluteLocalPoints)
{
    struct Case
    {
        float x, y;
        const char* text;
    };
    // The sign is dropped, also from negative zero, which could otherwise print as "-0"; whole
    // numbers carry no decimals and fractions keep theirs, as in 40 and 12.5.
    const Case cases[] = {
        {0.0f, 0.0f, "0,0"}, {-0.0f, 0.0f, "0,0"}, {-12.5f, 40.0f, "12.5,40"}, {300.0f, -7.25f, "300,7.25"}};
    for (const Case& c : cases)
        EXPECT_EQ(ScenarioDebugger::TouchText(c.x, c.y), c.text);
}

TEST_F(ScenarioDebuggerTest, SendsTouchesToTheConnectedDebugger)
{
    ScenarioDebugger* debugger = AddDebugger();
    LoopbackDebugger client;
    ASSERT_TRUE(client.Connect(debugger->p_server()->Port()));
    ASSERT_TRUE(PumpUntil([&] { return debugger->p_connected(); }));
    debugger->Send("3,4");
    std::string received;
    // TCP may deliver the text in pieces, so what arrives is added up across steps: "3" and then
    // ",4" passes as well.
    ASSERT_TRUE(PumpUntil([&] { return (received += client.Take()) == "3,4"; }));
}

TEST_F(ScenarioDebuggerTest, ASecondDebuggerConnectsAfterTheFirst)
{
    ScenarioDebugger* debugger = AddDebugger();
    const uint16_t port = debugger->p_server()->Port();
    {
        // The inner scope destroys this client at its end, which closes its socket.
        LoopbackDebugger first;
        ASSERT_TRUE(first.Connect(port));
        ASSERT_TRUE(PumpUntil([&] { return debugger->p_server()->IsConnected(); }));
    }
    ASSERT_TRUE(PumpUntil([&] { return !debugger->p_server()->IsConnected(); }))
        << "a closed peer disconnects";
    LoopbackDebugger second;
    ASSERT_TRUE(second.Connect(port));
    ASSERT_TRUE(PumpUntil([&] { return debugger->p_server()->IsConnected(); }));
    EXPECT_TRUE(debugger->p_connected());
    second.Write(R"(@<contents><switch id="second" value="true"/></contents>)");
    ASSERT_TRUE(PumpUntil([&] { return Switch("second").has_value(); }));
}

TEST_F(ScenarioDebuggerTest, TheListenerClosesWithItsObjectSoTheNextSceneTakesThePort)
{
    // Borrows a free port from the system and releases it, then fixes that number for the
    // debuggers. With port 0 each would get a port of its own and the clash below could not
    // happen.
    StroyDebugServer probe;
    probe.Init();
    const uint16_t port = probe.Port();
    ASSERT_NE(port, 0);
    probe.Release();
    StroyDebugServer::SetPort(port);

    ScenarioDebugger* first = AddDebugger();
    ASSERT_TRUE(first->p_server()->IsListening());
    ScenarioDebugger* clash = AddDebugger();
    EXPECT_FALSE(clash->p_server()->IsListening()) << "a taken port is one logged error";
    EXPECT_TRUE(logs->Contains("[StroyDebugServer] cannot listen on 127.0.0.1:" + std::to_string(port)));
    engine::Destroy(first->Owner());
    engine::Destroy(clash->Owner());
    Step();
    ScenarioDebugger* next = AddDebugger();
    EXPECT_TRUE(next->p_server()->IsListening());
    EXPECT_EQ(next->p_server()->Port(), port);
}

TEST_F(ScenarioDebuggerTest, OnlyDevelopmentBuildsListen)
{
    services.Device().SetDevelopmentBuild(false);
    ScenarioDebugger* debugger = AddDebugger();
    EXPECT_EQ(debugger->p_server(), nullptr);
}

TEST(StroyDebugServerTest, ListensOnLoopbackOnly)
{
    // Another machine must not reach the port: the listener holds 127.0.0.1 alone. The port is
    // taken there, and free on another loopback address, which a wildcard listener would block.
    StroyDebugServer::SetPort(0);
    StroyDebugServer server;
    server.Init();
    ASSERT_TRUE(server.IsListening());
    engine::TcpListener other;
    EXPECT_FALSE(other.Listen(*engine::IpAddress::Parse("127.0.0.1"), server.Port()));
    engine::TcpListener beside;
    EXPECT_TRUE(beside.Listen(*engine::IpAddress::Parse("127.0.0.2"), server.Port()));
    // Puts the static port back by hand, since no fixture does it here.
    StroyDebugServer::SetPort(StroyDebugServer::DEBUG_PORT);
}

} // namespace
