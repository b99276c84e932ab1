/*
 * Answers the back key's lock question by asking the tutorial manager at each call, so no lock
 * state is stored here.
 */
#include "tutorial/TutorialBackKey.h"

#include "input/BackKeyHandlers.h"
#include "tutorial/QeTutorialManager.h"

#include <memory>

namespace
{

class TutorialBackKeyLock final : public IBackKeyTutorial
{
public:
    bool IsBackKeyLocked() const override { return QeTutorialManager::Instance().IsOnBackLock(); }
};

} // namespace

void InstallTutorialBackKey()
{
    BackKeyHandlers::InstallTutorial(std::make_shared<TutorialBackKeyLock>());
}
