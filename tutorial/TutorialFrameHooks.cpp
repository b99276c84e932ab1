/*
 * Connects the tutorial manager to its outside callers: the screens' back key check, the account
 * state's signal and the per-frame update.
 */
#include "tutorial/TutorialFrameHooks.h"

#include "core/QeGlobalObject.h"
#include "model/state/AccountSeams.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// The account state's word that the first lobby visit's opening popups are done.
class TutorialAccountSeam final : public IAccountTutorial
{
public:
    void SetFinishLoginOpenEvent(bool finished) override
    {
        QeTutorialManager::Instance().SetFinishLoginOpenEvent(finished);
    }
};
} // namespace

engine::Subscription ConnectTutorialManager()
{
    QeUIManager::Instance().Hooks().isTutorialBackLocked = []
    { return QeTutorialManager::Instance().IsOnBackLock(); };
    AccountSeams::InstallTutorial(std::make_shared<TutorialAccountSeam>());
    // The returned subscription covers the frame hook alone; the two installs above are not tied
    // to it.
    return QeGlobalObject::AddFrameHook(QeGlobalObject::kTutorialManagerOrder,
                                        [] { QeTutorialManager::Instance().Update(); });
}
