#include "ui/screens/QeUISceneSwitch.h"

#include "core/QeGameManager.h"
#include "core/QeGlobalObject.h"
#include "resources/QeResourceManager.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"

std::vector<engine::Subscription> ConnectScreenFramework()
{
    std::vector<engine::Subscription> tokens;
    QeGameManager& game = QeGameManager::Instance();
    tokens.push_back(game.AddTeardownListener(QeGameManager::kCloseScreensOrder, [](QeE_GAMESCENE_TYPE, bool)
                                              { QeUIManager::Instance().CloseUI(); }));
    tokens.push_back(game.AddTeardownListener(QeGameManager::kClearResourcesOrder,
                                              [](QeE_GAMESCENE_TYPE, bool)
                                              {
                                                  QeResourceManager& resources =
                                                      QeResourceManager::Instance();
                                                  resources.ClearAllPrelad();
                                                  resources.ClearAsyncList();
                                                  resources.ClearPool();
                                                  resources.ClearAtlas();
                                              }));
    tokens.push_back(game.AddTeardownListener(QeGameManager::kBattleUIOrder,
                                              [](QeE_GAMESCENE_TYPE, bool enteringBattle)
                                              {
                                                  if (!enteringBattle)
                                                      return;
                                                  QeUIManager& ui = QeUIManager::Instance();
                                                  ui.ClearGlobalUIWhenStartBattle();
                                                  ui.ClearUIWhenStartBattle();
                                              }));
    tokens.push_back(QeGlobalObject::AddFrameHook(QeGlobalObject::kUIManagerOrder,
                                                  [] { QeUIManager::Instance().Update(); }));
    tokens.push_back(QeGlobalObject::AddFrameHook(QeGlobalObject::kTutorialManagerOrder,
                                                  [] { QeTutorialManager::Instance().Update(); }));
    QeUIManager::Instance().Hooks().isTutorialBackLocked = []
    { return QeTutorialManager::Instance().IsOnBackLock(); };
    return tokens;
}
