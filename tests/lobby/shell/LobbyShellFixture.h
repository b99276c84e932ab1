#pragma once

// What the lobby's tests share: the lobby scene with the lobby's own screen and overlay, shown
// for a signed-in player as the lobby scene's script shows them, and torn down with every seam
// and manager the lobby touches. Each test's fixture adds its server, templates and texts.
#include "engine/anim/AnimComponents.h"
#include "engine/log/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "model/TextRows.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "support/Pump.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class LobbyShellFixture : public ScreenFrameworkFixture
{
protected:
    static constexpr int64_t kNia = 4242;

    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        RegisterCharacterComponents();
        RegisterLobbyShellComponents();
    }

    void TearDown() override
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        LobbyShellSeams::InstallSources(nullptr);
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        texts.reset();
        ScreenFrameworkFixture::TearDown();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
    }

    // Every request goes to `apiUrl`; the live host is one that never answers.
    static void UseApi(const std::string& apiUrl)
    {
        ApiHostSettings hosts;
        hosts.liveHost = "live.invalid";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        ApiConstants::SetServerUrl(apiUrl);
    }

    // A template of the source tree, by its path without ".prefab".
    static nlohmann::json ReadTemplate(const std::string& path)
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path + ".prefab");
        return nlohmann::json::parse(in);
    }
    static nlohmann::json ContentTemplate(const std::string& name)
    {
        return ReadTemplate("content/lobby/UI/" + name);
    }
    // The lobby's screen and overlay as shipped.
    void AddLobbyTemplates()
    {
        AddTemplate("UIL_Lobby.prefab", ContentTemplate("UIL_Lobby"));
        AddTemplate("UIL_LobbyGlobalUI.prefab", ContentTemplate("UIL_LobbyGlobalUI"));
    }

    // The player "Nia"; a test sets what else it needs before signing in.
    static std::shared_ptr<Varnholt::Model::User> Nia()
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kNia;
        user->nickname = "Nia";
        return user;
    }
    static void SignIn(std::shared_ptr<Varnholt::Model::User> user)
    {
        UserApi::UserIdentity identity;
        identity.userNum = user->userNum;
        QePlayerInfo::Instance().Initialize(identity, std::move(user));
    }

    // As the lobby scene's script does: the overlay shown, then the lobby screen.
    void ShowLobby()
    {
        InstallLobbyShell();
        EnterLobby();
        LobbyStartSeams::LobbyGlobalUI().Show(true);
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
    }

    engine::SceneObject* In(engine::SceneObject* root, const std::string& name) const
    {
        engine::SceneObject* found = root->FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string Text(engine::SceneObject* root, const std::string& name) const
    {
        return In(root, name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    static QePlayerInfo& Player() { return QePlayerInfo::Instance(); }
    // The captured log, for failure messages.
    std::string LogText() const
    {
        std::string text;
        for (const engine::LogRecord& record : logs->Records())
            text += record.text + "\n";
        return text;
    }
    // Frames of no length until `done`: the loopback answers arrive on their own time.
    template <class Done> bool PumpUntil(Done done)
    {
        return vhtest::PumpUntil([&] { return done(); }, [this] { Step(0.0); });
    }

    std::unique_ptr<ScopedTextRows> texts;
};
