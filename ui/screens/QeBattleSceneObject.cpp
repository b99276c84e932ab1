/*
 * Hands the match scene to the screen manager: first build, then open.
 */
#include "ui/screens/QeBattleSceneObject.h"

#include "ui/screens/QeUIManager.h"

void QeBattleSceneObject::Start()
{
    QeUIManager& ui = QeUIManager::Instance();
    ui.CreateSceneUI();
    ui.ChangeScene(QeE_UI_SCENE::B_Battle, QeE_UI_PART::None);
}
