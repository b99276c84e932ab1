#pragma once

#include "MatchSessionFixture.h"
#include "engine/runtime/SceneManager.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace match_test
{

// The socket object (match client and facade) connected to the test server's match socket, with
// the match scene loaded: the tests script the server's answers per method, call the facade's
// actions and read what reached the server.
class MatchActionFixture : public MatchSessionFixture
{
protected:
    void PrepareWorld() override
    {
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(SceneAtStart()));
        Step(0.0);
    }
    virtual QeE_GAMESCENE_TYPE SceneAtStart() const { return QeE_GAMESCENE_TYPE::Ingame; }

    void ConnectMatch()
    {
        client->Connect(WsUrl("/match/room"), [] {});
        ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Connected; }));
    }
    // Per method: an answer or a list of answers used in order (see lib/match-socket.js).
    static void Scenario(const nlohmann::json& methods)
    {
        server().Control("POST", "match/scenario", {{"methods", methods}});
    }
    // A scenario file of tools/testserver/scenarios/.
    static void ScenarioFile(const std::string& name)
    {
        server().Control("POST", "match/scenario",
                         {{"file", std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/" + name}});
    }
    // The envelopes the match socket received, in order.
    static std::vector<nlohmann::json> Received()
    {
        std::vector<nlohmann::json> envelopes;
        const nlohmann::json received = server().Control("GET", "match/received");
        for (const auto& entry : received["envelopes"])
            if (entry.contains("envelope") && entry["envelope"].is_object())
                envelopes.push_back(entry["envelope"]);
        return envelopes;
    }
    static std::vector<std::string> ReceivedMethods()
    {
        std::vector<std::string> methods;
        for (const auto& envelope : Received())
            methods.push_back(envelope.value("method", ""));
        return methods;
    }
    // Runs frames until nothing the client sent is waiting for its reply.
    bool Settle()
    {
        return PumpUntil([&] { return client->PendingRequests().empty(); });
    }
    bool LogHas(const std::string& text) const
    {
        for (const auto& record : logs->Records())
            if (record.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::string AllLogs() const { return logs->Text(); }
};

} // namespace match_test
