#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIComponents.h"
#include "lobby/room/RoomComponents.h"
#include "match/MatchComponents.h"
#include "startup/steps/StartComponents.h"
#include "support/ResourceFixture.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"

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
