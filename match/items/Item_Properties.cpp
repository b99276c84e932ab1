/*
 * Spreads an item's stats over the property rows found under its object, with stat i going to row
 * i. UpdateProperty stores the stats and fills the rows; AddProperty later uses the stored stats
 * to find the row whose figure it raises, so it has an effect only after an update that contained
 * that stat.
 */
#include "match/items/Item_Properties.h"

#include "core/QeLogger.h"
#include "data/lookups/ItemBaseStatLookups.h"
#include "engine/runtime/SceneObject.h"
#include "match/items/Item_PropertyItem.h"

void Item_Properties::Awake()
{
    Bind();
}

void Item_Properties::Bind()
{
    if (_bound)
        return;
    _bound = true;
    // Looks at direct children only, and their order becomes the row order.
    for (engine::SceneObject* child : Owner()->Children())
    {
        if (auto* row = child->GetComponent<Item_PropertyItem>())
            items.emplace_back(row);
    }
    if (items.empty())
        QeLogger::LogWarning("[Item_Properties] no property rows under " + Owner()->Name());
}

std::vector<Item_PropertyItem*> Item_Properties::p_items()
{
    Bind();
    std::vector<Item_PropertyItem*> rows;
    // Rows that no longer exist are left out, so the result can be shorter than `items`.
    for (const auto& row : items)
        if (Item_PropertyItem* live = row.Get())
            rows.push_back(live);
    return rows;
}

void Item_Properties::ResetProperty()
{
    // Empties the texts only; the stored stats stay.
    for (Item_PropertyItem* row : p_items())
        row->UpdateLabel(std::string(), std::string());
}

void Item_Properties::UpdateProperty(const std::vector<ItemBaseStat>& stats)
{
    properties = stats;
    const std::vector<Item_PropertyItem*> rows = p_items();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Rows beyond the stats are switched off: 2 stats on 4 rows disable rows 2 and 3. Stats
        // beyond the rows are not shown.
        if (i >= properties.size())
        {
            rows[i]->Disable();
            continue;
        }
        if (ItemBaseStatLookups::optionData(properties[i]) == nullptr)
        {
            QeLogger::LogError("ItemOptionData is NULL!");
            // The row is disabled rather than reused for the next stat, which keeps row and stat
            // indexes equal for AddProperty.
            rows[i]->Disable();
            continue;
        }
        const auto [name, value] = ItemBaseStatLookups::GetItemOptionLable(properties[i]);
        rows[i]->UpdateLabel(name, value);
    }
}

void Item_Properties::AddProperty(int32_t point, ItemBaseAbility baseAbility)
{
    // Only attack and defence points can be added, and 0 would change nothing.
    if (point == 0 || (baseAbility != ItemBaseAbility::ITEM_AP && baseAbility != ItemBaseAbility::ITEM_DP))
        return;
    for (size_t i = 0; i < properties.size(); ++i)
    {
        if (properties[i].baseAbility != baseAbility)
            continue;
        const std::vector<Item_PropertyItem*> rows = p_items();
        if (i < rows.size())
            rows[i]->AddPoint(point);
        else
            QeLogger::LogWarning("[Item_Properties.AddProperty] no row for stat " + std::to_string(i));
        // Stops at the first stat of that ability, so the points are added once even if the
        // ability occurs twice.
        return;
    }
}
