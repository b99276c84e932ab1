/*
 * Connects a WebSocket to a test server and records each event it raises, both as typed values to
 * assert on and as journal lines to print on failure. One server serves the whole suite, while
 * every test gets its own socket and empty records. Tests open the socket, step frames through the
 * WaitFor helpers until something has happened, and then check the records or ask the server what
 * its side saw.
 */
#pragma once

// A socket under test on the engine's frame loop, with the test server as its peer. Frames run
// on the virtual clock; while a test waits for the peer, frames run without moving the clock, so
// no deadline passes during a real wait. A real wait is bounded (ten seconds) and ends at once
// when its condition holds.

#include "engine/crypto/Encoding.h"
#include "net/websocket/WebSocket.h"
#include "net/websocket/WebSocketException.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace wstest
{

using Morwick::WebSocket::WebSocket;
using Morwick::WebSocket::WebSocketStates;
using Morwick::WebSocket::WebSocketStatusCodes;

struct CloseRecord
{
    bool wasClean = false;
    WebSocketStatusCodes code = WebSocketStatusCodes::Normal;
    std::string reason;
};

class SocketFixture : public engine::EngineFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        server->Reset();
        NewSocket();
    }
    void TearDown() override
    {
        // The socket's handlers point at this fixture, so it goes first, while the records and the
        // engine are still there.
        socket.reset();
        engine::EngineFixture::TearDown();
    }

    // A fresh socket with every event journaled.
    void NewSocket()
    {
        socket = std::make_unique<WebSocket>();
        // Cleared after the assignment above, which destroys any previous socket, so that nothing
        // the old one recorded on its way out is left for the new one.
        journal.clear();
        messages.clear();
        binaries.clear();
        errors.clear();
        closes.clear();
        states.clear();
        socket->OnStateChange += {this, &SocketFixture::HandleState};
        socket->OnOpen += {this, &SocketFixture::HandleOpen};
        socket->OnMessage += {this, &SocketFixture::HandleMessage};
        socket->OnBinary += {this, &SocketFixture::HandleBinary};
        socket->OnError += {this, &SocketFixture::HandleError};
        socket->OnClose += {this, &SocketFixture::HandleClose};
    }

    std::string WsUrl(const std::string& path) const
    {
        // The path follows the port directly and so must begin with a slash.
        return "ws://127.0.0.1:" + std::to_string(server->port()) + path;
    }
    std::string RawUrl(int script) const
    {
        // The raw peer listens on a port of its own. The number is the id returned by RawScript;
        // id 3 gives a path ending in "/raw/3".
        return "ws://127.0.0.1:" + std::to_string(server->AnnouncedPort("RAWTCP")) + "/raw/" +
               std::to_string(script);
    }

    // Runs frames without moving the clock until the condition holds; false after the limit.
    bool WaitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        // The limit is measured in real time, since the virtual clock stands still here. It is
        // looked at only between frames, so a slow condition can overrun it.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > until)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A step of zero seconds still runs a frame, which lets the socket deliver its events;
            // the short sleep before it leaves the peer time to work.
            world.Step(0.0);
        }
        return true;
    }
    bool WaitForState(WebSocketStates state)
    {
        // The state is sampled between frames, so one that comes and goes within a single frame
        // can be missed; the states list still holds it. The null check allows for a test that has
        // dropped the socket.
        return WaitFor([&] { return socket && socket->State() == state; });
    }
    bool WaitForMessages(size_t count)
    {
        // Counts all messages since NewSocket, not new ones: after waiting for 2, waiting for one
        // more means asking for 3.
        return WaitFor([&] { return messages.size() >= count; });
    }
    bool WaitForClose()
    {
        return WaitFor([&] { return !closes.empty(); });
    }

    // Opens the socket and waits for the handshake.
    void OpenAndWait(const std::string& url)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which carries on unless
        // it checks for a fatal failure.
        ASSERT_TRUE(socket->Open(url));
        ASSERT_TRUE(WaitForState(WebSocketStates::Open)) << Journal();
    }

    // Exactly one close event, with these values.
    void ExpectClose(bool wasClean, WebSocketStatusCodes code, const std::string& reason) const
    {
        // This must stay an ASSERT, because the lines below index the first record and would read
        // past an empty vector.
        ASSERT_EQ(closes.size(), 1u) << Journal();
        EXPECT_EQ(closes[0].wasClean, wasClean) << Journal();
        EXPECT_EQ(closes[0].code, code) << Journal();
        EXPECT_EQ(closes[0].reason, reason) << Journal();
    }

    // The ws peer's event log, and the events of one type.
    nlohmann::json PeerEvents(const std::string& type)
    {
        nlohmann::json found = nlohmann::json::array();
        const nlohmann::json log = server->Control("GET", "ws/log");
        for (const auto& event : log["events"])
        {
            if (event["type"] == type)
            {
                found.push_back(event);
            }
        }
        return found;
    }
    bool WaitForPeerEvent(const std::string& type, size_t count = 1)
    {
        // Each round asks the server for its full log again, so the count covers matching events
        // from before the wait as well.
        return WaitFor([&] { return PeerEvents(type).size() >= count; });
    }

    // A script for the raw peer; see tools/testserver/lib/raw-tcp.js.
    int RawScript(const nlohmann::json& steps)
    {
        return server->Control("POST", "raw/script", {{"steps", steps}})["id"].get<int>();
    }
    nlohmann::json RawLog(int script)
    {
        return server->Control("GET", "raw/log?id=" + std::to_string(script));
    }

    std::string Journal() const
    {
        std::string all;
        for (const auto& line : journal)
        {
            all += line + "\n";
        }
        return all;
    }

    // Shared by all tests of a suite and null outside of it, so it may be used only between the
    // suite's set-up and tear-down.
    static inline std::unique_ptr<vhtest::TestServer> server;
    std::unique_ptr<WebSocket> socket;
    std::vector<std::string> journal;
    std::vector<std::string> messages;
    std::vector<std::vector<uint8_t>> binaries;
    std::vector<std::string> errors;
    std::vector<CloseRecord> closes;
    std::vector<WebSocketStates> states;

private:
    void HandleState(WebSocket& sender)
    {
        states.push_back(sender.State());
        journal.push_back("state:" + Morwick::WebSocket::ToString(sender.State()));
    }
    void HandleOpen(WebSocket&) { journal.push_back("open"); }
    void HandleMessage(WebSocket&, std::string_view text)
    {
        messages.emplace_back(text);
        // The journal keeps just the first 64 bytes to stay readable; the messages list has the
        // full text for comparisons.
        journal.push_back("message:" + std::string(text.substr(0, 64)));
    }
    void HandleBinary(WebSocket&, const Morwick::WebSocket::ByteArray& data)
    {
        binaries.emplace_back(data.begin(), data.end());
        journal.push_back("binary:" + std::to_string(data.size()));
    }
    void HandleError(WebSocket&, const std::exception& error)
    {
        // Only the text is kept, as the exception is passed by reference and need not outlive the
        // call.
        errors.push_back(error.what());
        journal.push_back(std::string("error:") + error.what());
    }
    void HandleClose(WebSocket&, bool wasClean, WebSocketStatusCodes code, const std::string& reason)
    {
        closes.push_back({wasClean, code, reason});
        // A clean close with code 1000 and reason "bye" becomes "close:clean:1000:bye".
        journal.push_back("close:" + std::string(wasClean ? "clean" : "unclean") + ":" +
                          std::to_string(static_cast<int>(code)) + ":" + reason);
    }
};

inline std::string Base64(const std::vector<uint8_t>& bytes)
{
    return engine::crypto::Base64Encode(bytes);
}

} // namespace wstest
