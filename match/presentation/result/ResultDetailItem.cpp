/*
 * Shows one item in an equipment slot as an icon plus tooltip text. A field item is resolved to
 * its table row first and its bonus stored in addPoint; the table-row overload then draws both, so
 * the bonus has to be in place before that call. Input without a usable row ends in Clear.
 */
#include "match/presentation/result/ResultDetailItem.h"

#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITexture.h"
#include "model/records/FieldCharacter.h"
#include "ui/kit/TessTooltip.h"

#include <cmath>

void ResultDetailItem::Init()
{
    // The lookups run once; a later call skips them and only resets the data and the bonus.
    if (!_bound && Owner() != nullptr)
    {
        _bound = true;
        tooltip = engine::Ref<TessTooltip>(GetComponent<TessTooltip>());
        engine::SceneObject* child = Owner()->Find("Icon");
        icon = engine::Ref<engine::ui::UITexture>(child != nullptr ? child->GetComponent<engine::ui::UITexture>()
                                                                   : nullptr);
    }
    data = nullptr;
    addPoint = 0;
}

void ResultDetailItem::Set(const Varnholt::Model::FieldItem* item)
{
    const ItemData* row = item != nullptr && !item->IsEmpty() ? &Varnholt::Model::FieldItemLookups::ItemData(*item) : nullptr;
    if (row == nullptr || row->code == 0)
    {
        Clear();
        return;
    }
    // The cut goes toward zero: a weapon with offenceAdd 12.9 gets addPoint 12, and armour with
    // defenceAdd 0.8 gets 0.
    const float bonus = row->itemType() == ItemType::WEAPON ? item->offenceAdd : item->defenceAdd;
    addPoint = static_cast<int32_t>(std::trunc(bonus));
    Set(row);
}

void ResultDetailItem::Set(const ItemData* item)
{
    if (item == nullptr || item->code == 0)
    {
        Clear();
        return;
    }
    data = item;
    if (engine::ui::UITexture* picture = icon.Get())
        picture->SetMainTexture(item->GetIconTexture());
    if (TessTooltip* tip = tooltip.Get())
        tip->Text(item->GetItemColorName() + "\n" + item->StatDescBrief(addPoint));
}

void ResultDetailItem::Clear()
{
    data = nullptr;
    if (engine::ui::UITexture* picture = icon.Get())
        picture->SetMainTexture(nullptr);
    if (TessTooltip* tip = tooltip.Get())
        tip->Text(std::string());
}

int32_t ResultDetailItem::GetItemCode() const
{
    return data != nullptr ? data->code : 0;
}
