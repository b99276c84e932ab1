#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakePreferences.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIComponents.h"
#include "lobby/room/RoomComponents.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "startup/steps/StartComponents.h"
#include "support/ApiOnTestServer.h"
#include "support/Pump.h"
#include "support/ResourceFixture.h"
#include "support/TestServer.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The lobby scene with the screen manager's root and the waiting room's screen, for tests that
// enter a room from the lobby: the built-in templates, a bare lobby screen, every scene index
// registered and the lobby loaded.
class LobbyRoomFixture : public ResourceFixture
{
protected:
    void EnterLobbyWithRoomScreens()
    {
        auto builtIns =
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets");
        Resources().AddBundle(builtIns);
        Resources().SetBuiltInResources(builtIns);
        engine::ui::RegisterUIComponents();
        RegisterScreenComponents();
        RegisterStartComponents();
        RegisterMatchComponents();
        RegisterRoomComponents();
        AddTemplate("UI_Root.prefab",
                    {{"components", {{{"type", "UIRoot"}}}},
                     {"children", {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}}}});
        AddTemplate("UI_Global.prefab");
        AddTemplate("UIL_Lobby.prefab", {{"components", {{{"type", "QeUIScene"}}}}});
        Register();
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
        Step(0.0);
        QeUIManager::Instance().CreateSceneUI();
    }
};

// The same lobby against the scripted test server, one server per suite and reset before each
// test. A suite names the managers its code keeps in ResetManagers, which runs before the lobby
// loads and after it is gone.
class LobbyServerFixture : public LobbyRoomFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    virtual void ResetManagers() = 0;

    // With a presenter, it shows what the API asks for and the API answers from the test server.
    void EnterLobby(std::shared_ptr<IApiErrorPresenter> presenter = nullptr)
    {
        ResourceFixture::SetUp();
        // A test without a preference store of its own (fake services) gets a fresh one: in the
        // program's preference file, a language one test chose was the next test's. A lobby
        // entered again within the test keeps the store.
        if (!_ownPreferences)
        {
            _preferencesBefore = engine::Services::Current().preferences;
            _ownPreferences = !std::dynamic_pointer_cast<engine::FakePreferences>(_preferencesBefore);
            if (_ownPreferences)
                engine::Services::SetPreferences(std::make_shared<engine::MemoryPreferences>());
        }
        server->Reset();
        ResetManagers();
        _presenterInstalled = presenter != nullptr;
        if (_presenterInstalled)
        {
            IApiErrorPresenter::Install(std::move(presenter));
            vhtest::UseApiOn(*server);
        }
        EnterLobbyWithRoomScreens();
    }
    static void SignIn(const std::string& nickname, int64_t userNum = 0, int32_t leaguePoint = 0)
    {
        auto me = std::make_shared<Varnholt::Model::User>();
        me->userNum = userNum;
        me->nickname = nickname;
        me->leaguePoint = leaguePoint;
        QePlayerInfo::Instance().UpdateUserData(me);
    }
    void LeaveLobby()
    {
        Ingame::inst.reset();
        ResourceFixture::TearDown();
        if (_presenterInstalled)
            IApiErrorPresenter::Install(nullptr);
        ResetManagers();
        if (_ownPreferences)
            engine::Services::SetPreferences(std::move(_preferencesBefore));
        _ownPreferences = false;
    }

    // Runs frames without moving the clock until the condition holds (at most ten real seconds).
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }

    static inline std::unique_ptr<vhtest::TestServer> server;

private:
    bool _presenterInstalled = false;
    bool _ownPreferences = false;
    std::shared_ptr<engine::IPreferences> _preferencesBefore;
};
