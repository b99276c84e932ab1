// The socket against a real WebSocket peer (the test server's `ws` endpoint) on loopback.
#include "LoopbackListener.h"
#include "SocketFixture.h"
#include "engine/compress/InflateStream.h"
#include "engine/net/TcpSocket.h"
#include "net/http/HttpRequestFactory.h"

#include <gtest/gtest.h>

namespace
{

using namespace wstest;
using nlohmann::json;

// Adds the command endpoint to the fixture: a JSON text sent through the socket tells the peer
// what to do. The assertion in Command returns from Command alone, so a test goes on after a
// failed send.
class WebSocketPeer : public SocketFixture
{
protected:
    // Asks the command endpoint to do something.
    void Command(const json& command) { ASSERT_TRUE(socket->Send(command.dump())) << Journal(); }
};

// Must match what the peer makes for its "large" command: the alphabet over and over, so index 26
// is "a" again.
std::string PatternText(size_t n)
{
    std::string text(n, '\0');
    for (size_t i = 0; i < n; ++i)
    {
        text[i] = static_cast<char>('a' + i % 26);
    }
    return text;
}

// The values repeat every 251 bytes, a prime, so they do not line up with power-of-two blocks:
// byte 256 is 5, not 0, and a lost or repeated block shows up in the comparison.
std::vector<uint8_t> PatternBytes(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
    {
        bytes[i] = static_cast<uint8_t>(i % 251);
    }
    return bytes;
}

// A loopback port on which nothing listens.
uint16_t ClosedPort()
{
    // The listener is a temporary that ends with this statement; just its port number is returned.
    return LoopbackListener().Port();
}

TEST_F(WebSocketPeer, OpensWithTheRequestHeadersAndEchoesTextAndBinary)
{
    ASSERT_TRUE(socket->Open("ws://localhost:" + std::to_string(server->port()) + "/ws/echo?room=7",
                             {{"X-Extra", "1"}, {"User-Agent", "Custom"}}));
    ASSERT_TRUE(WaitForState(WebSocketStates::Open)) << Journal();
    EXPECT_EQ(socket->PingHost(), "127.0.0.1");
    EXPECT_EQ(states, (std::vector<WebSocketStates>{WebSocketStates::Connecting, WebSocketStates::Handshaking,
                                                    WebSocketStates::Open}));

    const json open = PeerEvents("open").at(0);
    EXPECT_EQ(open["path"], "echo");
    // A list of pairs keeps the order and would show duplicates, which a map would hide.
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& header : open["headers"])
    {
        headers.emplace_back(header[0], header[1]);
    }
    const std::string host = "localhost:" + std::to_string(server->port());
    // Two headers come from the caller and six from the handshake. The check stops the test before
    // the indexing below could run past the end.
    ASSERT_EQ(headers.size(), 8u);
    // The caller's value replaces the default in its place; the protocol's own headers come last.
    EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"User-Agent", "Custom"}));
    EXPECT_EQ(headers[1], (std::pair<std::string, std::string>{"X-Extra", "1"}));
    EXPECT_EQ(headers[2], (std::pair<std::string, std::string>{"Host", host}));
    EXPECT_EQ(headers[3], (std::pair<std::string, std::string>{"Upgrade", "websocket"}));
    EXPECT_EQ(headers[4], (std::pair<std::string, std::string>{"Connection", "Upgrade"}));
    EXPECT_EQ(headers[5].first, "Sec-WebSocket-Key");
    EXPECT_EQ(headers[6], (std::pair<std::string, std::string>{"Sec-WebSocket-Version", "13"}));
    EXPECT_EQ(headers[7], (std::pair<std::string, std::string>{"Origin", "null"}));

    const std::string unicode = "\xEC\x95\x88\xEB\x85\x95 {\"method\":\"EnterMatching\"}";
    ASSERT_TRUE(socket->Send(unicode));
    // The zero byte and 255 would show a payload treated as text. The empty text after it is still
    // a message of its own and must be delivered.
    ASSERT_TRUE(socket->Send(std::vector<uint8_t>{0, 1, 2, 255}));
    ASSERT_TRUE(socket->Send(""));
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 2 && binaries.size() == 1; })) << Journal();
    EXPECT_EQ(messages[0], unicode);
    EXPECT_EQ(messages[1], "");
    EXPECT_EQ(binaries[0], (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(WebSocketPeer, EveryPlainSchemeConnectsOverTcp)
{
    const std::string port = std::to_string(server->port());
    for (const std::string scheme : {"http", "game"})
    {
        // A socket opens once, so each scheme needs a new one; the reset lets the first "open"
        // event below be this round's.
        NewSocket();
        server->Reset();
        OpenAndWait(scheme + "://127.0.0.1:" + port + "/ws/echo");
        ASSERT_TRUE(socket->Send("over " + scheme));
        ASSERT_TRUE(WaitForMessages(1)) << Journal();
        EXPECT_EQ(messages[0], "over " + scheme);
        const json open = PeerEvents("open").at(0);
        for (const auto& header : open["headers"])
        {
            if (header[0] == "Host")
            {
                EXPECT_EQ(header[1], "127.0.0.1:" + port) << scheme;
            }
        }
        socket->Close();
        ASSERT_TRUE(WaitForClose()) << Journal();
    }
}

TEST_F(WebSocketPeer, RequestCarriesTheHttpDefaultHeadersForItsHostAndPort)
{
    using Morwick::Http::HttpRequestFactory;
    const int32_t port = server->port();
    // Defaults can be set for a host and port, for a host, or for all requests. The first two here
    // match and must be sent; the other host's and the neighbouring port's must not.
    HttpRequestFactory::SetHeader("127.0.0.1", port, "X-Vh-Session", "c2Vzc2lvbg==");
    HttpRequestFactory::SetHeader("User-Agent", "Varnholt/9.2.00");
    HttpRequestFactory::SetHeader("api.example", "X-Other-Host", "no");
    HttpRequestFactory::SetHeader("127.0.0.1", port + 1, "X-Other-Port", "no");
    const bool opened = socket->Open(WsUrl("/ws/echo"), {{"X-Extra", "1"}});
    // The defaults are shared by the whole process, so they are cleared before the first
    // assertion: a failed one would otherwise leave them set for later tests.
    HttpRequestFactory::ResetForTests();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(WaitForState(WebSocketStates::Open)) << Journal();

    std::vector<std::string> names;
    std::map<std::string, std::string> values;
    const json open = PeerEvents("open").at(0);
    for (const auto& header : open["headers"])
    {
        names.push_back(header[0]);
        values[header[0]] = header[1];
    }
    // "User-Agent" keeps its first place when a default replaces its value.
    EXPECT_EQ(names, (std::vector<std::string>{"User-Agent", "X-Vh-Session", "X-Extra", "Host", "Upgrade",
                                               "Connection", "Sec-WebSocket-Key", "Sec-WebSocket-Version",
                                               "Origin"}));
    EXPECT_EQ(values["User-Agent"], "Varnholt/9.2.00");
    EXPECT_EQ(values["X-Vh-Session"], "c2Vzc2lvbg==");
}

TEST_F(WebSocketPeer, ServerTextAndGzippedJsonBinaryFrames)
{
    OpenAndWait(WsUrl("/ws/command"));
    const json payload = {{"method", "MatchingComplete"},
                          {"param", {{"host", "127.0.0.1"}, {"roomKey", 42}}}};
    Command({{"text", "plain"}});
    Command({{"gzipJson", payload}});
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 1 && binaries.size() == 1; })) << Journal();
    EXPECT_EQ(messages[0], "plain");

    std::vector<uint8_t> inflated;
    ASSERT_FALSE(engine::InflateAll(binaries[0], inflated).IsError());
    // Compared as parsed JSON, because key order and spacing in the peer's text may differ.
    EXPECT_EQ(json::parse(std::string(inflated.begin(), inflated.end())), payload);
}

TEST_F(WebSocketPeer, FragmentedMessagesArriveWholeAndAPingBetweenFragmentsIsAnswered)
{
    OpenAndWait(WsUrl("/ws/command"));
    // The peer reports the pong as a text message, and a data message cannot start inside another
    // one's fragments, so "pong:between" comes after the whole "Hello, world".
    Command({{"fragments", {"Hel", "lo, ", "wor", "ld"}}, {"pingBetween", true}});
    Command({{"fragments", {"\x01\x02", "\x03"}}, {"binary", true}});
    // The peer reports the pong it got for the ping it sent between the first two fragments.
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 2 && binaries.size() == 1; })) << Journal();
    EXPECT_EQ(messages[0], "Hello, world");
    EXPECT_EQ(messages[1], "pong:between");
    EXPECT_EQ(binaries[0], (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(WebSocketPeer, PingFromThePeerIsAnsweredWithItsPayload)
{
    OpenAndWait(WsUrl("/ws/command"));
    Command({{"ping", "are you there"}});
    ASSERT_TRUE(WaitForMessages(1)) << Journal();
    EXPECT_EQ(messages[0], "pong:are you there");
}

TEST_F(WebSocketPeer, LargeMessagesInBothLengthForms)
{
    OpenAndWait(WsUrl("/ws/command"));
    // 126 and 65535 take the 16-bit length form; 65536 and 1 MiB the 64-bit one.
    const size_t sizes[] = {126, 65535, 65536, 1 << 20};
    for (size_t size : sizes)
    {
        Command({{"large", size}});
        Command({{"large", size}, {"binary", true}});
    }
    // Text and binary messages are collected in separate lists, each in the order of the commands,
    // so one index fits both lists and the sizes.
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 4 && binaries.size() == 4; })) << Journal();
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(messages[i], PatternText(sizes[i])) << sizes[i];
        EXPECT_EQ(binaries[i], PatternBytes(sizes[i])) << sizes[i];
    }
}

TEST_F(WebSocketPeer, LargeMessagesSentAreEchoedIntact)
{
    OpenAndWait(WsUrl("/ws/echo"));
    // The extra 7 bytes leave a short last piece for any power-of-two block size from 8 bytes to 1
    // MiB. The text of 70000 bytes is above 65535 and so takes the 64-bit length form.
    const std::vector<uint8_t> big = PatternBytes(3 * 1024 * 1024 + 7);
    const std::string text = PatternText(70000);
    ASSERT_TRUE(socket->Send(big));
    ASSERT_TRUE(socket->Send(text));
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 1 && binaries.size() == 1; })) << Journal();
    EXPECT_EQ(binaries[0], big);
    EXPECT_EQ(messages[0], text);
}

TEST_F(WebSocketPeer, PeerInitiatedCloseReportsEachCodeAndIsAnswered)
{
    struct Case
    {
        json code; // null: a close frame without a payload
        std::string reason;
        WebSocketStatusCodes expected;
    };
    // 1011 is written as a cast, and the number must come through unchanged. 4001 is reported as
    // UncleanClose though the close itself is clean, and its reason is one character in three
    // UTF-8 bytes. A close frame without a payload is reported as NoStatus.
    const Case cases[] = {
        {1000, "bye", WebSocketStatusCodes::Normal},
        {1001, "going", WebSocketStatusCodes::GoingAway},
        {1002, "", WebSocketStatusCodes::ProtocolError},
        {1003, "no", WebSocketStatusCodes::Unsupported},
        {1007, "bad", WebSocketStatusCodes::InconsistentData},
        {1008, "policy", WebSocketStatusCodes::ViolatePolicy},
        {1009, "big", WebSocketStatusCodes::TooLarge},
        {1011, "server error", static_cast<WebSocketStatusCodes>(1011)},
        {4000, "client", WebSocketStatusCodes::ClientError},
        {4001, "\xED\x95\x9C", WebSocketStatusCodes::UncleanClose},
        {nullptr, "", WebSocketStatusCodes::NoStatus},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code.dump());
        server->Reset();
        NewSocket();
        OpenAndWait(WsUrl("/ws/command"));
        Command({{"close", c.code}, {"reason", c.reason}});
        ASSERT_TRUE(WaitForClose()) << Journal();
        // The first argument is true for every code, since the closing handshake completes; the
        // code says why the peer closed, not how the connection ended.
        ExpectClose(true, c.expected, c.reason);
        EXPECT_TRUE(errors.empty()) << Journal();
        EXPECT_EQ(socket->State(), WebSocketStates::Closed);
        EXPECT_EQ(states.back(), WebSocketStates::Closed);
        EXPECT_EQ(states[states.size() - 2], WebSocketStates::Closing);
        // The answer is the client's own normal close.
        ASSERT_TRUE(WaitForPeerEvent("close"));
        // The client may be closed before the peer has noted the answer, hence the wait. The
        // answer is 1000 even to a 4001.
        EXPECT_EQ(PeerEvents("close")[0]["code"], 1000);
        EXPECT_EQ(PeerEvents("close")[0]["reason"], "Normal Close");
    }
}

TEST_F(WebSocketPeer, ClientCloseCompletesCleanlyAndSendingStops)
{
    OpenAndWait(WsUrl("/ws/echo"));
    socket->Close();
    // The state changes inside Close itself, so the Send right after it is refused without a frame
    // having run.
    EXPECT_EQ(socket->State(), WebSocketStates::Closing);
    EXPECT_FALSE(socket->Send("late"));
    socket->Close(); // nothing more in Closing
    ASSERT_TRUE(WaitForClose()) << Journal();
    ExpectClose(true, WebSocketStatusCodes::Normal, "Normal Close");
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(WaitForPeerEvent("close"));
    EXPECT_EQ(PeerEvents("close")[0]["code"], 1000);
    EXPECT_EQ(PeerEvents("close")[0]["reason"], "Normal Close");
    // Shows that the refused "late" text did not reach the peer.
    EXPECT_TRUE(PeerEvents("message").empty());

    socket->Close();
    EXPECT_FALSE(socket->Send("after"));
    // Close and Send after the end do nothing: the count is still one.
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(WebSocketPeer, PeerDroppingTheConnectionIsAnUncleanCloseWithoutError)
{
    OpenAndWait(WsUrl("/ws/command"));
    Command({{"terminate", true}});
    ASSERT_TRUE(WaitForClose()) << Journal();
    // The stream ended without a close frame, so the close is unclean and has no reason. This is
    // not treated as an error, unlike a refused connect.
    ExpectClose(false, WebSocketStatusCodes::UncleanClose, "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(WebSocketPeer, ResumePingIsAnsweredAndKeepsTheSocketOpen)
{
    OpenAndWait(WsUrl("/ws/command"));
    world.World().SetApplicationPaused(true);
    world.World().SetApplicationPaused(false);
    Step(0.0);
    ASSERT_TRUE(WaitForPeerEvent("ping")) << Journal();
    EXPECT_EQ(PeerEvents("ping").size(), 1u); // two notifications, one ping
    EXPECT_EQ(PeerEvents("ping")[0]["data"], "");
    // The pong went out before this answer, so the socket has read it when the answer arrives.
    Command({{"text", "after"}});
    ASSERT_TRUE(WaitForMessages(1));
    // Four seconds is past the limit of about three that the next test brackets, so an unanswered
    // ping would have closed the socket by now.
    RunFor(4.0);
    EXPECT_EQ(socket->State(), WebSocketStates::Open) << Journal();
    EXPECT_TRUE(closes.empty());
}

TEST_F(WebSocketPeer, ResumePingWithoutPongClosesWithTheTimeOut)
{
    OpenAndWait(WsUrl("/ws/nopong"));
    world.World().SetApplicationPaused(true);
    world.World().SetApplicationPaused(false);
    Step();
    ASSERT_TRUE(WaitForPeerEvent("ping")) << Journal();
    // 2.9 seconds leave the socket open and 2.9 + 0.2 = 3.1 do not, so the limit lies between the
    // two.
    RunFor(2.9);
    EXPECT_EQ(socket->State(), WebSocketStates::Open);
    RunFor(0.2);
    // The close frame has gone out; a fast peer may already have completed the close.
    EXPECT_TRUE(socket->State() == WebSocketStates::Closing || socket->State() == WebSocketStates::Closed)
        << Journal();
    ASSERT_TRUE(WaitForClose()) << Journal();
    // The close frame carried the time-out, and the peer completed the close.
    ExpectClose(true, WebSocketStatusCodes::ClientError, "Open timed out");
    ASSERT_TRUE(WaitForPeerEvent("close"));
    // The client started this close, so the peer gets the time-out's code and text, not the 1000
    // of an ordinary Close.
    EXPECT_EQ(PeerEvents("close")[0]["code"], 4000);
    EXPECT_EQ(PeerEvents("close")[0]["reason"], "Open timed out");
}

TEST_F(WebSocketPeer, RefusedConnectReportsTheSystemError)
{
    // Open succeeds because the connect is still under way when it returns; the refusal comes
    // later, once as an error and once as the close reason.
    ASSERT_TRUE(socket->Open("ws://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    ASSERT_TRUE(WaitForClose()) << Journal();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Connection refused");
    ExpectClose(false, WebSocketStatusCodes::UncleanClose, "Connection refused");
    EXPECT_EQ(socket->State(), WebSocketStates::Closed);
}

TEST_F(WebSocketPeer, ErrorHandlerThatUnsubscribesEverythingHearsNoClose)
{
    struct Owner
    {
        WebSocket* socket = nullptr;
        int errors = 0;
        int closes = 0;
        void Error(WebSocket& sender, const std::exception&)
        {
            ++errors;
            // Both ways of unsubscribing are used while OnError is being raised: by owner, and by
            // the same owner and method pair that was added. The close that follows must use the
            // handlers left at that time, so Owner::Close is not called.
            sender.OnError.RemoveAll(this);
            sender.OnClose -= {this, &Owner::Close};
        }
        void Close(WebSocket&, bool, WebSocketStatusCodes, const std::string&) { ++closes; }
    } owner;
    WebSocket own;
    own.OnError += {&owner, &Owner::Error};
    own.OnClose += {&owner, &Owner::Close};
    ASSERT_TRUE(own.Open("ws://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    // Waits on the state, because no close handler is left to report the end.
    ASSERT_TRUE(WaitFor([&] { return own.State() == WebSocketStates::Closed; }));
    EXPECT_EQ(owner.errors, 1);
    EXPECT_EQ(owner.closes, 0);
    EXPECT_EQ(own.OnError.Count() + own.OnClose.Count(), 0u);
}

TEST_F(WebSocketPeer, OpenRefusesWhatItCannotConnectToWithoutAnEvent)
{
    const std::string port = std::to_string(server->port());
    // Two encrypted schemes, a scheme that needs a port, a text that is no URL, and an empty host.
    const std::string refused[] = {"wss://127.0.0.1:" + port + "/ws/echo",
                                   "https://127.0.0.1:" + port + "/ws/echo", "game://127.0.0.1/ws/echo",
                                   "not a url", "ws://"};
    for (const std::string& url : refused)
    {
        NewSocket();
        EXPECT_FALSE(socket->Open(url)) << url;
        // Two frames give a late event the chance to show up in the journal.
        RunFrames(2);
        EXPECT_TRUE(journal.empty()) << url << "\n" << Journal();
        EXPECT_EQ(socket->State(), WebSocketStates::Closed);
        EXPECT_EQ(socket->Url(), url);
    }
    EXPECT_TRUE(logs->Contains("wss://"));
    EXPECT_TRUE(logs->Contains("https://"));
    EXPECT_TRUE(logs->Contains("no default port"));

    // A header that would rewrite the request is refused the same way.
    NewSocket();
    // Constructing a WebSocketHandshake with such a header throws; Open answers false instead,
    // with no event.
    EXPECT_FALSE(socket->Open(WsUrl("/ws/echo"), {{"X-Evil", "a\r\nInjected: 1"}}));
    EXPECT_TRUE(journal.empty()) << Journal();
}

TEST_F(WebSocketPeer, UnresolvableHostEndsTheSocketAtOnce)
{
    // An IPv6 literal has no IPv4 address, and the socket connects over IPv4 only; the lookup
    // fails here without asking any name server.
    EXPECT_FALSE(socket->Open("ws://[::1]:9/"));
    // Unlike a refused URL, a failed lookup raises events: the socket had entered Connecting, so
    // it ends with an error and a close that carry the same text, all before Open returns.
    EXPECT_EQ(socket->State(), WebSocketStates::Closed);
    EXPECT_EQ(socket->PingHost(), "");
    EXPECT_EQ(states, (std::vector<WebSocketStates>{WebSocketStates::Connecting, WebSocketStates::Closed}));
    ASSERT_EQ(errors.size(), 1u);
    ExpectClose(false, WebSocketStatusCodes::UncleanClose, errors[0]);
    EXPECT_FALSE(errors[0].empty());
    EXPECT_TRUE(logs->Contains("[PinCheck] not found host = "));
}

TEST_F(WebSocketPeer, ASocketIsOpenedOnce)
{
    OpenAndWait(WsUrl("/ws/echo"));
    EXPECT_FALSE(socket->Open(WsUrl("/ws/echo")));
    socket->Close();
    ASSERT_TRUE(WaitForClose());
    // A closed socket cannot be used again; a new connection needs a new object.
    EXPECT_FALSE(socket->Open(WsUrl("/ws/echo")));
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(WebSocketPeer, HandlersMayThrowOrDestroyTheSocket)
{
    OpenAndWait(WsUrl("/ws/command"));
    int heard = 0;
    struct Thrower
    {
        void Handle(WebSocket&, std::string_view) { throw std::runtime_error("handler failed"); }
    } thrower;
    socket->OnMessage.Add({&thrower, &Thrower::Handle});
    // The throwing handler comes after the fixture's and before this one; both others still hear.
    socket->OnMessage.Add({&heard, [&heard](WebSocket&, std::string_view) { ++heard; }});
    Command({{"text", "one"}});
    ASSERT_TRUE(WaitForMessages(1));
    // A throw ends that one handler: the later one still ran, the text was logged and the socket
    // stayed open.
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(logs->Contains("handler failed"));
    EXPECT_EQ(socket->State(), WebSocketStates::Open);

    // Destroying the socket from its own handler, with more frames behind in the same read.
    socket->OnMessage.RemoveAll(&thrower);
    struct Dropper
    {
        // Points at the fixture's own pointer, so the reset destroys the socket while it is still
        // raising OnMessage.
        std::unique_ptr<WebSocket>* socket;
        void Handle(WebSocket&, std::string_view) { socket->reset(); }
    } dropper{&socket};
    socket->OnMessage.Add({&dropper, &Dropper::Handle});
    Command({{"fragments", {"a", "b"}}, {"pingBetween", true}});
    Command({{"text", "never seen"}});
    ASSERT_TRUE(WaitFor([&] { return socket == nullptr; }));
    // More frames run so that anything still queued for the destroyed socket would show. The
    // fixture's handler comes before Dropper, so it has heard "ab", and neither the pong report
    // nor "never seen" may follow.
    RunFrames(10);
    EXPECT_EQ(messages.back(), "ab");
}

TEST_F(WebSocketPeer, SendIsRefusedUnlessOpenAndCloseWhileConnectingEndsAtOnce)
{
    EXPECT_FALSE(socket->Send("early"));
    // The raw peer never answers, so the socket stays short of Open.
    const int script = RawScript(json::array({json{{"op", "wait"}, {"ms", 60000}}}));
    ASSERT_TRUE(socket->Open(RawUrl(script)));
    EXPECT_NE(socket->State(), WebSocketStates::Open);
    EXPECT_FALSE(socket->Send("early"));
    EXPECT_FALSE(socket->Send(std::vector<uint8_t>{1}));
    // No handshake is complete, so there is no close frame to exchange: Close goes straight to
    // Closed, reported as unclean but without an error.
    socket->Close();
    EXPECT_EQ(socket->State(), WebSocketStates::Closed);
    ExpectClose(false, WebSocketStatusCodes::UncleanClose, "");
    EXPECT_TRUE(errors.empty());
}

// A listener whose accept queue is full drops new connection attempts, so a connect to it stays
// pending: the one way to see the Connecting time-out on loopback.
TEST_F(WebSocketPeer, ConnectThatNeverFinishesTimesOut)
{
    const LoopbackListener listener(0);
    const uint16_t port = listener.Port();

    // Held until the test ends, since closing the fillers could free the queue. Nothing accepts
    // them, so they use up the room a backlog of 0 leaves.
    std::vector<std::unique_ptr<engine::TcpSocket>> fillers;
    for (int i = 0; i < 2; ++i)
    {
        auto filler = std::make_unique<engine::TcpSocket>();
        ASSERT_TRUE(filler->BeginConnect(*engine::IpAddress::Parse("127.0.0.1"), port));
        fillers.push_back(std::move(filler));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < deadline)
    {
        (void)fillers[0]->PollConnect();
        (void)fillers[1]->PollConnect();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(socket->Open("ws://127.0.0.1:" + std::to_string(port) + "/"));
    // Give a connect that would finish every chance to do so before the clock moves.
    WaitFor([&] { return socket->State() != WebSocketStates::Connecting; }, std::chrono::milliseconds(300));
    if (socket->State() != WebSocketStates::Connecting)
    {
        GTEST_SKIP() << "this system finished the connect despite the full queue";
    }
    // 4.9 seconds are below the limit and 5.1 above it, so the connect time-out lies between them.
    RunFor(4.9);
    EXPECT_EQ(socket->State(), WebSocketStates::Connecting);
    RunFor(0.2);
    EXPECT_EQ(socket->State(), WebSocketStates::Closed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Connecting timed out");
    ExpectClose(false, WebSocketStatusCodes::UncleanClose, "Connecting timed out");
}

} // namespace
