/*
 * Fills the component factory with a fixed table of names and widget types.
 * RegisterWidgetComponents passes each pair to RegisterOnce, which asks the factory about the name
 * before adding it, so the call must come before a layout that uses these names is built.
 */
#include "ui/widgets/WidgetComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "ui/QeUIListItem.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIButton_Util.h"
#include "ui/widgets/QeUIComboBox.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUISlider.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/QeUIToggleOnOff.h"
#include "ui/widgets/QeUIWrapContent.h"
#include "ui/widgets/QeUI_CenterOnChild.h"
#include "ui/widgets/QeUI_Dot.h" // QeUITooltipController
#include "ui/widgets/CursorUI.h"
#include "ui/widgets/LobbyCustomAnchor.h"
#include "ui/widgets/QeUIL_ButtonPopup.h"
#include "ui/widgets/QeUIL_CodeInputPopup.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

namespace
{
// The check is by name alone: if a name is already taken, the earlier registration stays, even if
// it was made for another type. The result of Register is deliberately dropped, so a failure is
// not reported to the caller.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterWidgetComponents()
{
    // The string is what layouts refer to, so renaming a class must leave its string unchanged or
    // existing layouts will no longer find it.
    RegisterOnce<QeUIButton>("QeUIButton");
    RegisterOnce<QeUIButton_Util>("QeUIButton_Util");
    RegisterOnce<QeUITabButton>("QeUITabButton");
    RegisterOnce<QeUIToggleOnOff>("QeUIToggleOnOff");
    RegisterOnce<QeUISlider>("QeUISlider");
    RegisterOnce<QeUIComboBox>("QeUIComboBox");
    RegisterOnce<QeUIComboBoxInfo>("QeUIComboBoxInfo");
    RegisterOnce<QeUIScrollView>("QeUIScrollView");
    RegisterOnce<QeUIWrapContent>("QeUIWrapContent");
    RegisterOnce<QeUI_CenterOnChild>("QeUI_CenterOnChild");
    RegisterOnce<QeUITooltipController>("QeUITooltipController");
    RegisterOnce<QeUIListItem>("QeUIListItem");
    // The shared lobby widgets.
    RegisterOnce<QeUIL_CodeInputPopup>("QeUIL_CodeInputPopup");
    RegisterOnce<QeUIL_ButtonPopup>("QeUIL_ButtonPopup");
    RegisterOnce<QeUIL_ExpiredTimeLabel>("QeUIL_ExpiredTimeLabel");
    RegisterOnce<QeUIL_DropDown_Panel>("QeUIL_DropDown_Panel");
    RegisterOnce<QeUIL_DropDown_Item>("QeUIL_DropDown_Item");
    RegisterOnce<CursorUI>("CursorUI");
    RegisterOnce<LobbyCustomAnchor>("LobbyCustomAnchor");
}
