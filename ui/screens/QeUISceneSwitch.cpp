/*
 * Registers callbacks that let the game-scene switcher close screens, free resources and play the
 * door, and that update the screen manager from the global object's frame hook. The callbacks
 * capture nothing and fetch the singletons when they run. The returned tokens cover the teardown
 * listeners and the frame hook, while the door player is set on the switcher without a token.
 */
#include "ui/screens/QeUISceneSwitch.h"

#include "core/QeGlobalObject.h"
#include "core/QeSceneSwitcher.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_Door.h"
#include "ui/screens/QeUIManager.h"

std::vector<engine::Subscription> ConnectScreenFramework()
{
    std::vector<engine::Subscription> tokens;
    QeSceneSwitcher& game = QeSceneSwitcher::Instance();
    // Each listener is registered with a named order constant, so its place in the teardown is set
    // by that constant and not by the sequence of calls here.
    tokens.push_back(game.AddTeardownListener(QeSceneSwitcher::kCloseScreensOrder, [](QeE_GAMESCENE_TYPE, bool)
                                              { QeUIManager::Instance().CloseUI(); }));
    tokens.push_back(game.AddTeardownListener(QeSceneSwitcher::kClearResourcesOrder,
                                              [](QeE_GAMESCENE_TYPE, bool)
                                              {
                                                  QeResourceManager& resources =
                                                      QeResourceManager::Instance();
                                                  resources.ClearAllPrelad();
                                                  resources.ClearAsyncList();
                                                  resources.ClearPool();
                                                  resources.ClearAtlas();
                                              }));
    tokens.push_back(game.AddTeardownListener(QeSceneSwitcher::kBattleUIOrder,
                                              [](QeE_GAMESCENE_TYPE, bool enteringBattle)
                                              {
                                                  // A switch that does not enter a battle leaves the
                                                  // battle overlays and the popup cache to other code.
                                                  if (!enteringBattle)
                                                      return;
                                                  QeUIManager& ui = QeUIManager::Instance();
                                                  ui.ClearGlobalUIWhenStartBattle();
                                                  ui.ClearUIWhenStartBattle();
                                              }));
    // Battle scenes are entered behind the door overlay when there is one.
    game.SetDoorPlayer(
        [](float delaySeconds, std::function<void()> action)
        {
            // False is answered before the action is moved, so without a door it has been neither
            // run nor passed on here. With a door, the action belongs to PlayStart.
            QeUIG_Door* door = QeUIManager::Instance().p_door();
            if (door == nullptr)
                return false;
            door->PlayStart(delaySeconds, std::move(action));
            return true;
        });
    tokens.push_back(QeGlobalObject::AddFrameHook(QeGlobalObject::kUIManagerOrder,
                                                  [] { QeUIManager::Instance().Update(); }));
    return tokens;
}
