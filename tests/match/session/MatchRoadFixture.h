#pragma once

#include "MatchStartFixture.h"

#include "match/hud/Ingame_Basic.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/IngameServerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/TestServer.h"
#include "ui/kit/KitComponents.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace match_test
{

// A match played against the test server from the lobby on: the match socket plays a scenario
// file of tools/testserver/scenarios (and takes notices pushed through "match/command"), the API
// answers the rest, "/battle/result" among it.
class MatchRoadFixture : public MatchStartFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        MatchStartFixture::SetUp();
        // The client's toolkit components, which the match screen's templates name too.
        RegisterKitComponents();
        server->Reset();
        IApiErrorPresenter::Install(presenter);
        vhtest::UseApiOn(*server);
    }
    void TearDown() override
    {
        IApiErrorPresenter::Install(nullptr);
        MatchStartFixture::TearDown();
    }

    static void UseScenario(const std::string& file)
    {
        server->Control("POST", "match/scenario",
                        {{"file", std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/" + file}});
    }
    // Plays the methods of several scenario files as one: a method a later file answers replaces
    // the earlier file's answers (a match's start, then the searches of one test, say).
    static void UseScenarios(const std::vector<std::string>& files)
    {
        nlohmann::json methods = nlohmann::json::object();
        for (const std::string& file : files)
        {
            std::ifstream in(std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/" + file);
            ASSERT_TRUE(in.good()) << file;
            const nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
            ASSERT_TRUE(scenario.is_object() && scenario.contains("methods")) << file;
            for (const auto& [method, answers] : scenario.at("methods").items())
                methods[method] = answers;
        }
        server->Control("POST", "match/scenario", {{"methods", methods}});
    }
    // Sends a notice on the open match connection as the server would.
    static void Notify(const std::string& method, const nlohmann::json& param)
    {
        server->Control("POST", "match/command", {{"notify", {{"method", method}, {"param", param}}}});
    }
    // The envelopes the match socket received with that method, in order.
    static std::vector<nlohmann::json> ReceivedOf(const std::string& method)
    {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& envelope : ReceivedEnvelopes())
            if (envelope.value("method", "") == method)
                found.push_back(envelope);
        return found;
    }
    static std::vector<std::string> ReceivedMethods()
    {
        std::vector<std::string> methods;
        for (const nlohmann::json& envelope : ReceivedEnvelopes())
            methods.push_back(envelope.value("method", ""));
        return methods;
    }
    static bool Received(const std::string& method) { return !ReceivedOf(method).empty(); }
    // Whether the methods were received in this order (others may come between).
    static bool ReceivedInOrder(const std::vector<std::string>& road)
    {
        const std::vector<std::string> methods = ReceivedMethods();
        auto at = methods.begin();
        for (const std::string& method : road)
        {
            at = std::find(at, methods.end(), method);
            if (at == methods.end())
                return false;
            ++at;
        }
        return true;
    }
    static size_t ResultRequests() { return server->Control("GET", "game/result").at("requests").size(); }

    // Frames of `seconds` of game time each, a moment of real time between them for the test
    // server, until the condition holds (at most twenty real seconds).
    bool PlayUntil(const std::function<bool()>& condition, double seconds = 1.0 / 64.0)
    {
        return vhtest::PumpUntil(condition, [&] { Step(seconds); }, std::chrono::seconds(20));
    }

    // From the room's countdown to the start of play: the match scene loads, its screen is built,
    // the intro plays and asks whether the match runs, and the server's "readyGame" starts the HUD.
    void PlayIntoTheMatch()
    {
        ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::Ingame); }, 0.05)) << AllLogs();
        ASSERT_TRUE(PumpUntil([] { return QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::B_Battle; }));
        ASSERT_NE(Ingame_Basic::Instance(), nullptr);
        ASSERT_TRUE(PlayUntil([] { return Ingame_Basic::Instance()->p_isPlayStarted(); }, 0.02)) << AllLogs();
        ASSERT_NE(Ingame::inst, nullptr);
        ASSERT_NE(Ingame_Socket::Instance(), nullptr);
    }

    // From the lobby into the room of a solo match on `seat`, through its countdown, into play.
    void JoinSoloMatch(const std::string& seat)
    {
        EnterLobby();
        ASSERT_NE(QeNetworkManager::Instance().CreateSocket("Ingame_Socket"), nullptr);
        const Varnholt::Model::IngameServerInfo info{
            "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room", seat, "ROOM-S"};
        ASSERT_TRUE(Ingame_Socket::JoinReadyRoom(info, "ROOM-S", PlayMode::HIDDEN, false));
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                QeUIL_GameWaiting* room = Waiting();
                return room != nullptr && room->p_waitRoomStatus() == QeE_STATE::COUNT_DOWN;
            }))
            << AllLogs();
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheMatch());
    }

    // From the result screen's end button to the lobby; the match connection is gone after it.
    void LeaveForTheLobby()
    {
        Ingame_Result* result = Ingame_Result::Instance();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(result->IsOpened()) << "the end panel opened the result screen";
        result->OnClickLeft();
        ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene); })) << AllLogs();
        EXPECT_TRUE(Ingame_Socket::Instance() == nullptr || Ingame_Socket::Instance()->p_ingameClient() == nullptr);
    }

    std::string AllLogs() const { return logs->Text(); }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<vhtest::BoxRecorder> presenter = std::make_shared<vhtest::BoxRecorder>();

private:
    static std::vector<nlohmann::json> ReceivedEnvelopes()
    {
        std::vector<nlohmann::json> envelopes;
        const nlohmann::json received = server->Control("GET", "match/received");
        for (const auto& entry : received.at("envelopes"))
            if (entry.contains("envelope") && entry.at("envelope").is_object())
                envelopes.push_back(entry.at("envelope"));
        return envelopes;
    }
};

} // namespace match_test
