#pragma once

// A lobby screen tested on the test server: the shipped root, message box, global UI, lobby and
// its overlay, the components the lobby's templates name, and the player signed in at the server
// as a guest of a device of the test's own, whose session goes with every request. A test adds
// its screen's components and templates in its SetUp between SetUpLobby and EnterLobbyAtServer.

#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace vhtest
{

class LobbyOnServerFixture : public ScreenFrameworkFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    static nlohmann::json ReadTemplate(const std::string& path)
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path + ".prefab");
        return nlohmann::json::parse(in);
    }

    // The server reset, the player and the products reset, the lobby's components and templates.
    void SetUpLobby()
    {
        ScreenFrameworkFixture::SetUp();
        server->Reset();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        IApiErrorPresenter::Install(presenter);
        UseApiOn(*server);
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterCharacterComponents();
        RegisterDecorationComponents();
        RegisterLobbyShellComponents();
        AddTemplate("UI_Root.prefab", ReadTemplate("assets/UI/UI_Root"));
        AddTemplate("UIG_MessageBox.prefab", ReadTemplate("assets/UI/Global/UIG_MessageBox"));
        for (const char* name : {"UI_Global", "UIL_Lobby", "UIL_LobbyGlobalUI"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
    }

    // The screens' pictures, the templates registered, the server's account made from `lobby`
    // (the lobby control's body), the player signed in from `device` and in the lobby with its
    // overlay shown. False (with the log) when the sign-in fails.
    [[nodiscard]] bool EnterLobbyAtServer(const nlohmann::json& lobby, const char* device)
    {
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        Register();
        server->Control("POST", "game/signin", nlohmann::json::object());
        server->Control("POST", "game/lobby", lobby);
        services.Device().SetDeviceUniqueId(device);
        me = SignInAtServer();
        if (me == 0)
            return false;
        InstallLobbyShell();
        EnterLobby();
        LobbyStartSeams::LobbyGlobalUI().Show(true);
        return true;
    }

    void TearDown() override
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        LobbyShellSeams::InstallSources(nullptr);
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        ScreenFrameworkFixture::TearDown();
        IApiErrorPresenter::Install(nullptr);
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
    }

    // A guest sign-in of this device at the server, made the player's as the start-up does: the
    // player's number, or 0.
    int64_t SignInAtServer()
    {
        AuthToken_Guest token;
        auto request = UserApi::authenticate(AuthProvider::NONE, token, 0);
        if (!request || !PumpUntil([&] { return request->IsDone(); }))
            return 0;
        auto result = ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {});
        if (!result || !result->userIdentity || !result->user)
            return 0;
        QePlayerInfo::Instance().Initialize(*result->userIdentity,
                                            std::make_shared<Varnholt::Model::User>(*result->user));
        return result->userIdentity->userNum;
    }
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }
    // How many requests of that method whose address holds `part` the server has seen.
    static size_t Sent(const std::string& method, const std::string& part)
    {
        size_t count = 0;
        const nlohmann::json log = server->Control("GET", "requests");
        for (const nlohmann::json& request : log["requests"])
            if (request["method"] == method &&
                request["url"].get<std::string>().find(part) != std::string::npos)
                ++count;
        return count;
    }

    static inline std::unique_ptr<TestServer> server;
    std::shared_ptr<LoadingBoxRecorder> presenter = std::make_shared<LoadingBoxRecorder>();
    int64_t me = 0;
};

} // namespace vhtest
