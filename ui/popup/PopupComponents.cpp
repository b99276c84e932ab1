#include "ui/popup/PopupComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "ui/popup/PopUpControl.h"

void RegisterPopupComponents()
{
    if (!engine::ComponentFactory::Contains("PopUpControl"))
        (void)engine::ComponentFactory::Register<PopUpControl>("PopUpControl");
}
