/*
 * Ties each global overlay class to a factory name spelled like the class. All entries pass
 * through one guarded helper, which is what lets the whole list run more than once.
 */
#include "ui/screens/OverlayComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "ui/screens/QeUIG_Door.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_MessageBox_Input.h"
#include "ui/screens/QeUIG_MessageBox_Input_Purchase.h"
#include "ui/screens/QeUIG_ToolTipBox.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // The first registration of a name wins: a later call with the same name is skipped, even for
    // another T.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterOverlayComponents()
{
    RegisterOnce<QeUIG_Loading>("QeUIG_Loading");
    RegisterOnce<QeUIG_Door>("QeUIG_Door");
    RegisterOnce<QeUIG_FadeInOut>("QeUIG_FadeInOut");
    RegisterOnce<QeUIG_MessageBox>("QeUIG_MessageBox");
    RegisterOnce<QeUIG_MessageBox_Input>("QeUIG_MessageBox_Input");
    RegisterOnce<QeUIG_MessageBox_Input_Purchase>("QeUIG_MessageBox_Input_Purchase");
    RegisterOnce<QeUIG_ToolTipBox>("QeUIG_ToolTipBox");
}
