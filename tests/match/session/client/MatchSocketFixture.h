#pragma once

// A match client on the engine's frame loop with the test server's match socket as its peer.
// Frames run on the virtual clock; while a test waits for the peer, frames run without moving the
// clock, so no deadline passes during a real wait (bounded at ten seconds). The UTC wall clock is
// the fake of ScopedFakeServices and moves only when a test moves it.

#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/client/IngameClient.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace matchtest
{

// Stands in for the facade: records what the client asks of the session.
class RecordingSession : public engine::Component, public IIngameClientSession
{
public:
    std::vector<std::string> calls;
    std::vector<WebSocketMessage> delivered;
    // Runs for each message delivered at once; may throw.
    std::function<void(const WebSocketMessage&)> onEndMessage;
    int reconnects = 0;

    void OnNotificationQueued(IngameClient&) override { calls.push_back("queued"); }
    void EndSocketMessage(const WebSocketMessage& message) override
    {
        calls.push_back("end:" + message.method);
        delivered.push_back(message);
        if (onEndMessage)
            onEndMessage(message);
    }
    void DestroySocket(float seconds) override { calls.push_back("destroy:" + std::to_string(seconds)); }
    void BlockControl(bool blocking) override { calls.push_back(blocking ? "block" : "unblock"); }
    void CloseMatchLoadingPanel() override { calls.push_back("closePanel"); }
    void AddActionLog(const std::string& textKey) override { calls.push_back("actionLog:" + textKey); }
    void Reconnect(IngameClient&) override
    {
        ++reconnects;
        calls.push_back("reconnect");
    }

    size_t Count(const std::string& call) const
    {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
};

class MatchSocketFixture : public engine::EngineFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        server->Reset();
        NewClient();
    }

    void NewClient()
    {
        object = engine::SceneObject::Create("Ingame_Socket");
        session = object->AddComponent<RecordingSession>();
        client = object->AddComponent<IngameClient>();
    }

    std::string MatchUrl() const
    {
        return "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room";
    }

    // Runs frames without moving the clock until the condition holds; false after the limit.
    bool WaitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step(0.0);
        }
        return true;
    }

    // Connects and waits until the client is Connected; onConnect counted in `connects`.
    void ConnectAndWait()
    {
        client->Connect(MatchUrl(), [this] { ++connects; });
        ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Connected && connects > 0; }))
            << "state " << static_cast<int>(client->State());
    }

    void Scenario(const nlohmann::json& methods, const nlohmann::json& fallback = nullptr)
    {
        nlohmann::json body = {{"methods", methods}};
        if (!fallback.is_null())
            body["default"] = fallback;
        server->Control("POST", "match/scenario", body);
    }
    nlohmann::json Command(const nlohmann::json& command)
    {
        return server->Control("POST", "match/command", command);
    }

    // What the peer received, in order: the raw texts and the parsed envelopes.
    nlohmann::json Received() { return server->Control("GET", "match/received")["envelopes"]; }
    std::vector<std::string> ReceivedTexts()
    {
        std::vector<std::string> texts;
        for (const auto& entry : Received())
            if (entry.contains("text"))
                texts.push_back(entry["text"].get<std::string>());
        return texts;
    }
    bool WaitForReceived(size_t count)
    {
        return WaitFor([&] { return Received().size() >= count; });
    }
    nlohmann::json Connections() { return server->Control("GET", "match/connections")["connections"]; }

    // Error lines of the log containing the text.
    size_t ErrorCount(std::string_view text = "") const
    {
        size_t count = 0;
        for (const auto& record : logs->Records())
            if (record.level == engine::LogLevel::Error && record.text.find(text) != std::string::npos)
                ++count;
        return count;
    }
    // Every log line, for failure messages and for the secret checks.
    std::string AllLogs() const { return logs->Text(); }

    static inline std::unique_ptr<vhtest::TestServer> server;
    engine::ScopedFakeServices services;
    engine::SceneObject* object = nullptr;
    RecordingSession* session = nullptr;
    IngameClient* client = nullptr;
    int connects = 0;
};

// A typed callback that records what it was given.
template <class T> struct Heard
{
    int calls = 0;
    std::shared_ptr<IngameRequest> request;
    std::shared_ptr<T> result;

    Response<T> Callback()
    {
        return [this](const std::shared_ptr<IngameRequest>& r, std::shared_ptr<T> value)
        {
            ++calls;
            request = r;
            result = std::move(value);
        };
    }
};

} // namespace matchtest
