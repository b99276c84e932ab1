/*
 * Runs a drop-down whose list sits in a scroll view. SetData gives each entry a link back to its
 * box and hands the list to the view, whose rows are QeUIComboBoxInfo components on copies of a
 * template found in Awake. A row click travels through the entry's link to SelectItem, which runs
 * the owner's callback and then closes the list. Update watches for presses outside the open list.
 */
#include "ui/widgets/QeUIComboBox.h"

#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>

namespace
{
template <class T> T* ComponentOfChild(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* object = QeObjectFinder::FindChild(root, name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}
} // namespace

void QeUIComboBox::Awake()
{
    engine::SceneObject* owner = Owner();
    _goListBox = QeObjectFinder::FindChild(owner, "ListBox");
    _goArrow = QeObjectFinder::FindChild(owner, "Arrow");
    _scr = ComponentOfChild<QeUIScrollView>(owner, "ScrollView");
    _lblSelect = ComponentOfChild<engine::ui::UILabel>(owner, "Label_Select");
    // The handler captures a Ref and tests it at each click, so it does not rely on the box still
    // existing.
    engine::Ref<QeUIComboBox> self(this);
    _goSelectButton = QeUIButton::EventClick(
        owner, "Btn_SeletedBox",
        [self]
        {
            if (QeUIComboBox* box = self.Get())
                box->OnClick_Btn_Select();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
    if (engine::SceneObject* rowTemplate = QeObjectFinder::FindChild(owner, "ListItem"))
    {
        // A layout that already put the row component on the template keeps its own; otherwise it
        // is added before the view takes the template as prefab.
        if (rowTemplate->GetComponent<QeUIComboBoxInfo>() == nullptr)
            rowTemplate->AddComponent<QeUIComboBoxInfo>();
        if (QeUIScrollView* view = _scr.Get())
            view->SetPrefab(rowTemplate);
        rowTemplate->SetActive(false);
    }
    if (engine::SceneObject* listBox = _goListBox.Get())
        listBox->SetActive(false);
}

void QeUIComboBox::Update()
{
    if (TouchClose())
        Close();
}

void QeUIComboBox::OnDisable()
{
    // A box that is disabled while open comes back closed, with its arrow at rest.
    Close();
}

bool QeUIComboBox::IsOpen() const
{
    engine::SceneObject* listBox = _goListBox.Get();
    // Tests the list's own flag, not its parents', so the result does not depend on whether the
    // box itself is visible.
    return listBox != nullptr && listBox->ActiveSelf();
}

bool QeUIComboBox::TouchClose() const
{
    engine::SceneObject* listBox = _goListBox.Get();
    if (!Owner()->ActiveInHierarchy() || listBox == nullptr || !listBox->ActiveInHierarchy())
        return false;
    engine::SceneObject* selected = engine::ui::UICamera::SelectedObject();
    if (selected == nullptr || !engine::ui::UICamera::PrimaryPointerDownThisFrame())
        return false;
    // The select button toggles the list in its own handler. Closing here on the press would make
    // IsOpen false by the time of the click, and the click would open the list again.
    if (selected == _goSelectButton.Get())
        return false;
    // Rows are exempt because their click closes the list through SelectItem.
    return std::none_of(_listItem.begin(), _listItem.end(),
                        [selected](const auto& row) { return row && row->Owner() == selected; });
}

void QeUIComboBox::OnClick_Btn_Select()
{
    if (IsOpen())
        Close();
    else
        Open();
}

void QeUIComboBox::Open()
{
    if (engine::SceneObject* listBox = _goListBox.Get())
        listBox->SetActive(true);
    QeUIScrollView* view = _scr.Get();
    if (view != nullptr)
        view->RePosition();
    // The rows are collected on the first open that finds some and kept for TouchClose; later
    // opens reuse them.
    if (_listItem.empty() && view != nullptr)
    {
        std::vector<QeUIComboBoxInfo*> rows;
        QeObjectFinder::FindComponentsInchild(view->Owner(), rows);
        _listItem.assign(rows.begin(), rows.end());
    }
    if (engine::SceneObject* arrow = _goArrow.Get())
        arrow->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, 180.0f});
}

void QeUIComboBox::Close()
{
    if (engine::SceneObject* listBox = _goListBox.Get())
        listBox->SetActive(false);
    if (engine::SceneObject* arrow = _goArrow.Get())
        arrow->SetLocalRotation(engine::Quaternion::Identity());
}

void QeUIComboBox::SetData(QeEnumValue selectType, std::shared_ptr<DataList> list,
                           std::function<void(QeEnumValue)> callChange)
{
    _listInfo = std::move(list);
    if (_listInfo)
    {
        // The link is stored in the shared entry itself, so an entry handed to two boxes reports
        // to the one that took it last.
        for (const auto& entry : *_listInfo)
        {
            if (entry)
                entry->SetRootComboBox(this);
        }
    }
    if (QeUIScrollView* view = _scr.Get())
        view->SetData(std::shared_ptr<const DataList>(_listInfo), false);
    _callChange = std::move(callChange);
    // Sets the initial selection without running the callback, which only SelectItem calls.
    SetSelectItem(selectType);
}

// Matches by member name alone and stops at the first hit, so with duplicate names the earlier
// entry's text is shown. A name missing from the list still becomes the selected type, while the
// label keeps its previous text.
void QeUIComboBox::SetSelectItem(const QeEnumValue& type)
{
    _selectType = type;
    if (!_listInfo)
        return;
    for (const auto& entry : *_listInfo)
    {
        if (entry && entry->p_type.name == type.name)
        {
            if (engine::ui::UILabel* label = _lblSelect.Get())
                label->SetText(entry->p_text);
            return;
        }
    }
}

void QeUIComboBox::SelectItem(const QeDropDownData& data)
{
    if (_callChange)
    {
        // Runs a copy because the callback may call SetData, which replaces _callChange while it
        // is still executing.
        auto call = _callChange;
        call(data.p_type);
    }
    Close();
}

void QeUIComboBoxInfo::_Init()
{
    engine::SceneObject* owner = Owner();
    _sprSelectBG = ComponentOfChild<engine::ui::UISprite>(owner, "Sprite_SelectBG");
    _lblType = ComponentOfChild<engine::ui::UILabel>(owner, "Label_Type");
    engine::Ref<QeUIComboBoxInfo> self(this);
    QeUIButton::EventClick(
        owner,
        [self]
        {
            if (QeUIComboBoxInfo* row = self.Get())
                row->OnClickRow();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
    _btn = owner->GetComponent<QeUIButton>();
}

void QeUIComboBoxInfo::SetData(const std::any& data)
{
    const auto* entry = DataAs<std::shared_ptr<QeUIComboBox::QeDropDownData>>(data);
    // Any other payload leaves the row without an entry, and OnClickRow then ignores its clicks.
    _data = entry != nullptr ? *entry : nullptr;
    if (!_data)
        return;
    if (engine::ui::UILabel* label = _lblType.Get())
        label->SetText(_data->p_text);
    const QeUIComboBox* root = _data->p_rootComboBox.Get();
    // The highlight is decided when the row is filled, by comparing names with the box's current
    // selection; an entry without a box gets none.
    if (engine::ui::UISprite* background = _sprSelectBG.Get())
        background->Owner()->SetActive(root != nullptr && root->p_selectType().name == _data->p_type.name);
}

void QeUIComboBoxInfo::OnClickRow()
{
    if (!_data)
        return;
    if (QeUIComboBox* root = _data->p_rootComboBox.Get())
        root->SelectItem(*_data);
}
