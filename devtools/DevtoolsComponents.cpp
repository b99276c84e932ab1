/*
 * Puts the developer tools' component classes into engine::ComponentFactory under their names,
 * through a helper that first checks whether the name is taken.
 */
#include "devtools/DevtoolsComponents.h"

#include "devtools/QeUIL_AdminPopup.h"
#include "devtools/story/IlvenneStoryPlayer.h"
#include "devtools/story/IlvenneStoryTool.h"
#include "devtools/story/QeStoryScriptUIManager.h"
#include "devtools/testscenes/QeMotionTestModule.h"
#include "devtools/testscenes/SoundTest.h"
#include "devtools/testscenes/TestPotentialAnim.h"
#include "devtools/testscenes/TestZone_PreviewSwitch.h"
#include "devtools/testscenes/TestZone_Switch.h"
#include "devtools/testscenes/testBattleManager.h"
#include "engine/runtime/ComponentFactory.h"

namespace
{
// The check goes by name alone: a name already registered keeps its first entry, whatever T is, so
// repeated calls do not register it twice.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterDevtoolsComponents()
{
    // The string is the key given to the factory, so it has to match the name an object template
    // uses for the component.
    RegisterOnce<QeUIL_AdminPopup>("QeUIL_AdminPopup");
    RegisterOnce<QeStoryScriptUIManager>("QeStoryScriptUIManager");
    RegisterOnce<IlvenneStoryTool>("IlvenneStoryTool");
    RegisterOnce<IlvenneStoryPlayer>("IlvenneStoryPlayer");
    RegisterOnce<testBattleManager>("testBattleManager");
    RegisterOnce<TestZone_Switch>("TestZone_Switch");
    RegisterOnce<TestZone_PreviewSwitch>("TestZone_PreviewSwitch");
    RegisterOnce<TestPotentialAnim>("TestPotentialAnim");
    RegisterOnce<SoundTest>("SoundTest");
    RegisterOnce<QeMotionTestModule>("QeMotionTestModule");
}
