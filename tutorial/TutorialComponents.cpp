/*
 * Fills the component factory with the tutorial's classes, each under a text name, and then
 * installs the back key lock. On a second call every name is already present and is skipped, while
 * the lock is installed again as a new object that behaves the same because it holds no state.
 */
#include "tutorial/TutorialComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "tutorial/OpeningVoiceManager.h"
#include "tutorial/QeTutorialOpening.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/QeTutorialUI_Advanced.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/TutorialBackKey.h"
#include "tutorial/QeUIT_FadeInOut.h"
#include "tutorial/TutorialScripts.h"

namespace
{
// The test is by name alone: the first class registered under a name keeps it, and a different
// class offered later under that name is dropped without a message.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterTutorialComponents()
{
    // The string is the key and the template argument the class registered for it. The compiler
    // does not check that the two agree, so a renamed class still answers to its old string until
    // that is edited too.
    RegisterOnce<QeTutorialUI>("QeTutorialUI");
    RegisterOnce<QeTutorialUI_TouchBackBG>("QeTutorialUI_TouchBackBG");
    RegisterOnce<QeUIT_FadeInOut>("QeUIT_FadeInOut");
    RegisterOnce<QeTutorialUI_Dialogue>("QeTutorialUI_Dialogue");
    RegisterOnce<QeTutorialUI_Advanced>("QeTutorialUI_Advanced");
    RegisterOnce<QeTutorialUI_Prologue>("QeTutorialUI_Prologue");
    RegisterOnce<QeTutorialUI_Advanced_FirstClass>("QeTutorialUI_Advanced_FirstClass");
    RegisterOnce<QeTutorialUI_Advanced_SecondClass>("QeTutorialUI_Advanced_SecondClass");
    RegisterOnce<QeTutorialUI_Advanced_FirstClassGuide>("QeTutorialUI_Advanced_FirstClassGuide");
    RegisterOnce<QeTutorialUI_Advanced_SecondClassGuide>("QeTutorialUI_Advanced_SecondClassGuide");
    RegisterOnce<QeTutorialUI_NickNameItemGuide>("QeTutorialUI_NickNameItemGuide");
    RegisterOnce<QeTutorialUI_CombatTrainingGuide>("QeTutorialUI_CombatTrainingGuide");
    RegisterOnce<QeTutorialUI_Research>("QeTutorialUI_Research");
    // The prologue's opening: its root, the talk's warnings, the animations' receivers and script.
    RegisterOnce<QeTutorialOpening>("QeTutorialOpening");
    RegisterOnce<QeTutorialOpening_Scene02>("QeTutorialOpening_Scene02");
    RegisterOnce<QeOpeningSceneEvent>("QeOpeningSceneEvent");
    RegisterOnce<Tutorial_Voice_Manager>("Tutorial_Voice_Manager");
    // The back key asks the tutorial's lock from now on.
    InstallTutorialBackKey();
}
