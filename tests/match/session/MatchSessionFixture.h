#pragma once

#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClient.h"
#include "net/websocket/WebSocket.h"
#include "services/QeGameManager.h"
#include "support/Pump.h"
#include "support/ServerFixture.h"
#include "support/TestServer.h"

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace match_test
{

// A socket object (match client and facade) on a fresh world, connected on request to the test
// server's command socket, which sends back as a frame whatever text a command names: the tests
// push notifications through it and read what the client sent from the server's log.
class MatchSessionFixture : public vhtest::ServerFixture
{
protected:
    void SetUp() override
    {
        server().Reset();
        QeGameManager::ResetInstanceForTests();
        PrepareWorld();
        object = engine::SceneObject::Create("Ingame_Socket");
        client = object->AddComponent<IngameClient>();
        facade = object->AddComponent<Ingame_Socket>();
    }
    void TearDown() override
    {
        Ingame::inst.reset();
        EngineFixture::TearDown();
        QeGameManager::ResetInstanceForTests();
    }

    // Runs before the socket object is made (scenes to load first).
    virtual void PrepareWorld() {}

    std::string WsUrl(const std::string& path) const
    {
        return "ws://127.0.0.1:" + std::to_string(server().port()) + path;
    }
    // Runs frames without moving the clock until the condition holds (at most ten real seconds).
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }
    void ConnectClient()
    {
        client->Connect(WsUrl("/ws/command"), [] {});
        ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Connected; }));
    }
    // Has the server send the envelope back to the client as one text frame, and runs frames
    // until `arrived` holds.
    void Push(const nlohmann::json& envelope, const std::function<bool()>& arrived)
    {
        ASSERT_NE(client->Socket(), nullptr);
        ASSERT_TRUE(client->Socket()->Send(nlohmann::json{{"text", envelope.dump()}}.dump()));
        ASSERT_TRUE(PumpUntil(arrived));
    }
    static nlohmann::json Notification(const std::string& method, nlohmann::json param = nullptr)
    {
        nlohmann::json envelope{{"method", method}, {"id", 0}, {"time", 0}, {"code", 200}};
        if (!param.is_null())
            envelope["param"] = std::move(param);
        return envelope;
    }
    // The methods of the envelopes the client sent, in order (commands the tests sent are left out).
    static std::vector<std::string> SentMethods()
    {
        std::vector<std::string> methods;
        const nlohmann::json log = server().Control("GET", "ws/log");
        for (const auto& event : log.at("events"))
        {
            if (event.value("type", "") != "message" || !event.contains("text"))
                continue;
            const auto text = nlohmann::json::parse(event.at("text").get<std::string>(), nullptr, false);
            if (text.is_object() && text.contains("method"))
                methods.push_back(text.at("method").get<std::string>());
        }
        return methods;
    }

    engine::SceneObject* object = nullptr;
    IngameClient* client = nullptr;
    Ingame_Socket* facade = nullptr;
};

} // namespace match_test
