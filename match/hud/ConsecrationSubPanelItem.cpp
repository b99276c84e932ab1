/*
 * Finds a row's widgets in _Init and fills them from a ConsecrationSubPanelItemInfo in SetData,
 * which also stores the item code and the tap callback. _Init has to run first, since SetData
 * writes only to widgets already found. A tap goes from the button through the stored callback to
 * whoever built the list, which can answer with SetSelected.
 */
#include "match/hud/ConsecrationSubPanelItem.h"

#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>

void ConsecrationSubPanelItem::_Init()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* found = root->Find("Texture"))
        _texture = found->GetComponent<engine::ui::UITexture>();
    if (engine::SceneObject* found = root->Find("Name"))
        _nameLabel = found->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* found = root->Find("Point"))
        _pointLabel = found->GetComponent<engine::ui::UILabel>();
    _selectedObject = root->Find("Selected");
    // Runs again before every binding: the handler is replaced, never added twice.
    _button = QeUIButton::AddComponent(root, {});
    if (_button)
        _button->EventClick(
            [self = engine::Ref<ConsecrationSubPanelItem>(this)]
            {
                // The callback is read at the moment of the tap, so the handler set here calls
                // whatever the latest SetData stored.
                ConsecrationSubPanelItem* row = self.Get();
                if (row != nullptr && row->_onClick)
                    row->_onClick(*row);
            });
}

void ConsecrationSubPanelItem::SetData(const std::any& data)
{
    // Data that yields no info or no item leaves the row as it was, its former code and callback
    // included.
    const ConsecrationSubPanelItemInfo* info = DataAs<ConsecrationSubPanelItemInfo>(data);
    if (info == nullptr || info->itemData == nullptr)
        return;
    const ItemData& item = *info->itemData;
    if (_texture)
        _texture->SetMainTexture(item.GetIconTexture());
    if (_nameLabel)
        _nameLabel->SetText(item.GetItemColorName());
    // An item without a property shows no point rather than a made-up one.
    std::string point;
    // Floor rounds down below zero too: 12.7 shows as 12, and -2.5 as -3 where a plain cast would
    // give -2.
    if (!item.properties.empty())
    {
        const ItemBaseStat& first = item.properties.front();
        point = engine::Format("{0} {1}", ItemBaseAbilityExtension::GetPropertyName(first.baseAbility),
                               static_cast<int64_t>(std::floor(first.value)));
    }
    if (_pointLabel)
        _pointLabel->SetText(point);
    _bindItemCode = item.code;
    // Set in both cases, so a row bound again loses a mark left from its former item.
    SetSelected(info->isSelected);
    _onClick = info->onClick;
}

void ConsecrationSubPanelItem::SetSelected(bool selected)
{
    if (_selectedObject)
        _selectedObject->SetActive(selected);
}

std::string ConsecrationSubPanelItem::p_name() const
{
    return _nameLabel ? _nameLabel->Text() : std::string();
}

std::string ConsecrationSubPanelItem::p_point() const
{
    return _pointLabel ? _pointLabel->Text() : std::string();
}

bool ConsecrationSubPanelItem::p_selected() const
{
    return _selectedObject && _selectedObject->ActiveSelf();
}
