/*
 * Wires a button, an optional label and a drop-down panel into one selection control. Init must
 * come first, since it finds the panel that SetData fills and returns without. A choice reaches
 * Select from a row click, through the handler SetData gives the panel, or from SetData itself for
 * the initial entry; Select writes the label and then runs the callback. Label texts are looked up
 * in the cached entries, so they follow the latest SetData.
 */
#include "lobby/shell/QeUIL_SimpleComboBox.h"

#include "engine/runtime/SceneObject.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

#include <utility>

// The click handler holds a Ref and tests it at each click, so it does nothing once the Ref no
// longer yields the box. The panel's handler in SetData works the same way.
void QeUIL_SimpleComboBox::Init(bool isButtonLabel)
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_SimpleComboBox> self(this);
    (void)QeUIButton::EventClick(
        root, "Button_DropDown",
        [self]
        {
            if (QeUIL_SimpleComboBox* box = self.Get())
                box->OnClickComboBox();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
    // A box that does not show its selection keeps no label, so nothing can write one.
    _selectedLabel = {};
    if (isButtonLabel)
        (void)QeOverlayChildren::Find(root, "Label_DropDown", _selectedLabel);
    (void)QeOverlayChildren::Find(root, "UIL_DropDown_View", _dropDownPanel);
    _isButtonLabel = isButtonLabel;
}

void QeUIL_SimpleComboBox::SetData(const std::vector<DropDownData>& dataList, Callback callback, bool isInitSelect,
                                   engine::ui::TextAlignment alignment, size_t updateIndex)
{
    QeUIL_DropDown_Panel* panel = _dropDownPanel.Get();
    if (panel == nullptr)
        return;
    _cacheDataList = dataList;
    panel->SetData(_cacheDataList, alignment);
    // The panel reports only a choice that differs from its own mark; the box then shows it and
    // hands it on to the callback of this filling, not to a later one.
    const engine::Ref<QeUIL_SimpleComboBox> self(this);
    panel->SetItemClickCallback(
        [self, callback](QeDropDownValue type)
        {
            if (QeUIL_SimpleComboBox* box = self.Get())
                box->Select(type, callback);
        });
    // The bound check makes a stale index harmless: with three entries, index 2 selects the third,
    // while index 3 selects nothing and runs no callback, as does any index on an empty list.
    if (isInitSelect && updateIndex < _cacheDataList.size())
        Select(_cacheDataList[updateIndex].type, callback);
    // Hiding comes after the initial selection, so the list ends closed whatever the callback did
    // to it.
    QeOverlayChildren::SetActive(panel->Owner(), false);
    QeOverlayChildren::SetActive(Owner(), true);
    // The move stands last because the click handler copies the callback and Select reads it
    // above; moved earlier, both could receive an empty one.
    _bindCallback = std::move(callback);
}

void QeUIL_SimpleComboBox::Select(QeDropDownValue type, const Callback& callback)
{
    // The label is written before the callback runs, so an owner that refuses the choice can call
    // ShowSelection from inside the callback and its text stays.
    if (_isButtonLabel)
        SetSelectedLabel(type);
    if (callback)
        callback(type);
}

void QeUIL_SimpleComboBox::SetSelectedLabel(QeDropDownValue type)
{
    engine::ui::UILabel* label = _selectedLabel.Get();
    if (label == nullptr)
        return;
    for (const DropDownData& data : _cacheDataList)
    {
        if (data.type == type)
        {
            label->SetText(data.text);
            return;
        }
    }
}

void QeUIL_SimpleComboBox::ShowSelection(QeDropDownValue type)
{
    // No test of _isButtonLabel is needed here: Init leaves the label empty for a box without one,
    // and SetSelectedLabel then returns at once.
    SetSelectedLabel(type);
    if (QeUIL_DropDown_Panel* panel = _dropDownPanel.Get())
        panel->ActiveSelectObjOfItem(type);
}

void QeUIL_SimpleComboBox::OnClickComboBox()
{
    if (QeUIL_DropDown_Panel* panel = _dropDownPanel.Get())
        QeOverlayChildren::SetActive(panel->Owner(), !panel->Owner()->ActiveSelf());
}
