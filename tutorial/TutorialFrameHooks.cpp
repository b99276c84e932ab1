#include "tutorial/TutorialFrameHooks.h"

#include "core/QeGlobalObject.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"

engine::Subscription ConnectTutorialManager()
{
    QeUIManager::Instance().Hooks().isTutorialBackLocked = []
    { return QeTutorialManager::Instance().IsOnBackLock(); };
    return QeGlobalObject::AddFrameHook(QeGlobalObject::kTutorialManagerOrder,
                                        [] { QeTutorialManager::Instance().Update(); });
}
