/*
 * Makes the popup control and its part components known to the component factory by name.
 */
#include "ui/popup/PopupComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupParts.h"

namespace
{
// The check makes repeated calls harmless: a name that is already registered keeps its entry and
// is not registered again.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterPopupComponents()
{
    RegisterOnce<PopUpControl>("PopUpControl");
    RegisterOnce<Popup_Button>("Popup_Button");
    RegisterOnce<Popup_Substance>("Popup_Substance");
    RegisterOnce<Popup_Image>("Popup_Image");
    RegisterOnce<Popup_Input>("Popup_Input");
    RegisterOnce<Popup_Reward>("Popup_Reward");
    RegisterOnce<Popup_Tooltip>("Popup_Tooltip");
}
