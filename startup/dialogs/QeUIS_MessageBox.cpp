/*
 * Lets the base class show the box, then puts its panel in the fixed sorting layer.
 */
#include "startup/dialogs/QeUIS_MessageBox.h"

#include "engine/ui/UIPanel.h"

void QeUIS_MessageBox::_ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info)
{
    QeUIG_MessageBox::_ShowMessage(info);
    if (engine::ui::UIPanel* panel = _panel.Get())
        panel->SetSortingLayerName(kSortingLayer);
}
