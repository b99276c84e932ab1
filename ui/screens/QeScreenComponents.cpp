/*
 * Makes screen scripts, popups and widgets known to the engine's component factory under their
 * class names. The entries do not depend on each other, so their order is free, and names already
 * present are passed over.
 */
#include "ui/screens/QeScreenComponents.h"

#include "core/QeGlobalObject.h"
#include "engine/runtime/ComponentFactory.h"
#include "ui/screens/QeBattleSceneObject.h"
#include "ui/screens/QeFadeControl.h"
#include "ui/screens/QeNotchAnchor.h"
#include "ui/screens/QeUIL_Guide_Popup.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIScene.h"
#include "ui/screens/QeUIScreenFit.h"
#include "ui/widgets/QeUIScrollViewAnchor.h"
#include "ui/widgets/QeUI_Dot.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // Keeps a repeated call from registering a name twice; whoever took the name first keeps it.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterScreenComponents()
{
    // The string is separate from the type: renaming a class does not change the name it is looked
    // up by.
    RegisterOnce<QeFadeControl>("QeFadeControl");
    RegisterOnce<QeNotchAnchor>("QeNotchAnchor");
    RegisterOnce<QeUIFullScreenSize>("QeUIFullScreenSize");
    RegisterOnce<QeUIRotateControl>("QeUIRotateControl");
    RegisterOnce<QeUILogoIcon>("QeUILogoIcon");
    RegisterOnce<QeGlobalObject>("QeGlobalObject");
    RegisterOnce<QeBattleSceneObject>("QeBattleSceneObject");
    RegisterOnce<QeUIScrollViewAnchor>("QeUIScrollViewAnchor");
    RegisterOnce<QeUIL_Guide_Popup>("QeUIL_Guide_Popup");
    RegisterOnce<QeUIL_RewardPopup>("QeUIL_RewardPopup");
    RegisterOnce<QeUI_Dot>("QeUI_Dot");
    RegisterOnce<QeUIScene>("QeUIScene");
}
