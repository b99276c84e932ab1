/*
 * Implements one reusable row of a drop-down list. Init looks up the row's parts and binds the
 * click once; SetData may then refill the row repeatedly with a value, text, size and callback,
 * and a click hands the stored value to that callback.
 */
#include "ui/widgets/QeUIL_DropDown_Item.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>

void QeUIL_DropDown_Item::Init()
{
    // Repeated calls return here, so the lookups and the click binding are done once per row.
    if (_isInit)
        return;
    _isInit = true;
    _widget = Owner()->GetComponent<engine::ui::UIWidget>();
    _selectedObj = QeOverlayChildren::Child(Owner(), "Sprite_Select");
    (void)QeOverlayChildren::Find(Owner(), "Label", _label);
    engine::Ref<QeUIL_DropDown_Item> self(this);
    (void)QeUIButton::EventClick(
        Owner(),
        [self]
        {
            if (QeUIL_DropDown_Item* item = self.Get())
                item->OnClick_Btn();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
}

// Needs Init first: without it the label and widget references are empty, and the text and widget
// size would be skipped silently.
void QeUIL_DropDown_Item::SetData(QeDropDownValue type, const std::string& text, float itemSize_x,
                                  float itemSize_y, ClickCallback clickCb,
                                  engine::ui::TextAlignment alignment)
{
    // A reused row may still show the marker of its previous entry.
    ActiveSelectObj(false);
    _type = type;
    if (engine::ui::UILabel* label = _label.Get())
    {
        label->SetText(text);
        label->SetAlignment(alignment);
    }
    // Rounded once, so widget and collider get the same whole size: 120.5 becomes 121 for both.
    const int width = static_cast<int>(std::lround(itemSize_x));
    const int height = static_cast<int>(std::lround(itemSize_y));
    if (engine::ui::UIWidget* widget = _widget.Get())
        widget->SetDimensions(width, height);
    // The row's touch area follows its size unless the widget already keeps it so.
    if (auto* box = Owner()->GetComponent<engine::ui::UIBoxCollider>();
        box != nullptr && (_widget.Get() == nullptr || !_widget->AutoResizeBoxCollider()))
        box->SetSize({static_cast<float>(width), static_cast<float>(height)});
    _clickCb = std::move(clickCb);
}

void QeUIL_DropDown_Item::ActiveSelectObj(bool active)
{
    QeOverlayChildren::SetActive(_selectedObj.Get(), active);
}

bool QeUIL_DropDown_Item::IsSelectShown() const
{
    const engine::SceneObject* marker = _selectedObj.Get();
    // A layout without a marker reads as not selected.
    return marker != nullptr && marker->ActiveSelf();
}

void QeUIL_DropDown_Item::OnClick_Btn()
{
    // A row without a callback ignores clicks. The click leaves the marker alone; it changes
    // through ActiveSelectObj.
    if (_clickCb)
    {
        // A copy: the panel's handler hides the list, which may re-fill this row.
        const ClickCallback callback = _clickCb;
        callback(_type);
    }
}
