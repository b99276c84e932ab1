#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeGameManager.h"
#include "core/QeGlobalObject.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/RoomComponents.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "match/hud/HudComponents.h"
#include "model/state/QePlayerInfo.h"
#include "startup/steps/StartComponents.h"
#include "support/Pump.h"
#include "support/ResourceFixture.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeBattleSceneObject.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUISceneSwitch.h"
#include "ui/screens/QeUIManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace match_test
{

// The lobby scene with the waiting room's screen, and a match scene whose script builds the match
// screen, as the game's scenes do: the built-in templates (the waiting room and the match screen
// with their panels), the screen manager's root, a global object that records scene changes, and
// the signed-in player and the shipped text table, with the screen framework wired into the scene switch. Other scenes are
// empty.
class MatchStartFixture : public ResourceFixture
{
protected:
    static constexpr int64_t kMe = 501;

    void SetUp() override
    {
        ResourceFixture::SetUp();
        ResetManagers();
        auto builtIns =
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets");
        Resources().AddBundle(builtIns);
        Resources().SetBuiltInResources(builtIns);
        // The match bundle: the main HUD's template with its action log.
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterScreenComponents();
        RegisterStartComponents();
        RegisterMatchComponents();
        RegisterRoomComponents();
        RegisterHudComponents();
        AddTemplate("UI_Root.prefab",
                    {{"components", {{{"type", "UIRoot"}}}},
                     {"children", {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}}}});
        AddTemplate("UI_Global.prefab");
        AddTemplate("UIL_Lobby.prefab", {{"components", {{{"type", "QeUIScene"}}}}});
        // The lobby overlay with just its matching indicator.
        RegisterComponentType<QeUIL_LobbyGlobalUI>("QeUIL_LobbyGlobalUI");
        AddTemplate("UIL_LobbyGlobalUI.prefab",
                    {{"components", {{{"type", "QeUIL_LobbyGlobalUI"}}}}, {"children", {{{"name", "MatchingUI"}}}}});
        Register();
        for (int index = 0; index <= 6; ++index)
        {
            const auto scene = static_cast<QeE_GAMESCENE_TYPE>(index);
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index),
                                                      [scene] { BuildScene(scene); });
        }
        screenFramework = ConnectScreenFramework();
        LoadGameTexts();
        auto me = std::make_shared<Varnholt::Model::User>();
        me->userNum = kMe;
        me->nickname = "Wren";
        QePlayerInfo::Instance().UpdateUserData(me);
    }
    void TearDown() override
    {
        Ingame::inst.reset();
        screenFramework.clear();
        LocalizationDB::ResetForTests();
        ResourceFixture::TearDown();
        ResetManagers();
    }
    static void ResetManagers()
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeTutorialManager::ResetInstanceForTests();
        QeUIL_GameWaiting::p_isBlockChat = false;
        QeTutorialManager::isTutorial = false;
    }

    // The game's text table as it ships (the common bundle's), in Korean.
    void LoadGameTexts()
    {
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/common"));
        LocalizationDB::language = SupportLanguage::Korean;
        LocalizationDB::GameTextLoad();
    }

    // Each scene carries the global object (the first one stays); the lobby's UI is made as its
    // script does, the match scene's by its script on its first frame.
    static void BuildScene(QeE_GAMESCENE_TYPE scene)
    {
        engine::SceneObject* root = engine::SceneObject::Create(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(scene)));
        engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>();
        if (scene == QeE_GAMESCENE_TYPE::Ingame)
            root->AddComponent<QeBattleSceneObject>();
    }

    // A fresh lobby scene (loaded anew when it is the current one).
    void EnterLobby()
    {
        if (IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
        {
            QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
            Step(0.0);
        }
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
        Step(0.0);
        QeUIManager::Instance().CreateSceneUI();
        Step(0.0);
    }
    void EnterMatchScene()
    {
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::Ingame);
        Step(0.0);
        Step(0.0);
    }
    static bool IsLoaded(QeE_GAMESCENE_TYPE scene) { return QeGameManager::Instance().IsLoadedScene(scene); }
    static QeUIL_GameWaiting* Waiting()
    {
        return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    }
    void OpenWaitingRoom(PlayMode mode, QeE_UI_PART part = QeE_UI_PART::L_GameWaiting_Normal)
    {
        QeUIL_GameWaiting* room = Waiting();
        ASSERT_NE(room, nullptr);
        room->SetPlayMode(mode);
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameWaiting, part);
        Step(0.0);
    }
    // Runs frames of `seconds` each until the condition holds or `limit` seconds have passed.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 0.05, double limit = 30.0)
    {
        for (double elapsed = 0.0; elapsed <= limit; elapsed += seconds)
        {
            if (condition())
                return true;
            Step(seconds);
        }
        return condition();
    }
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }

    engine::ScopedFakeServices services;
    // The screen framework wired into the scene switch, as the app does.
    std::vector<engine::Subscription> screenFramework;
};

} // namespace match_test
