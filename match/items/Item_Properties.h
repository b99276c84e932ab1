#pragma once

#include "data/tables/ItemDB.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <vector>

class Item_PropertyItem;

// The property rows of an item view: row i shows stat i of the item last shown. The rows are
// the Item_PropertyItem components of the object's direct children, in child order, as the
// layout sets them. Main thread only.
class Item_Properties : public engine::Component
{
public:
    // Every row back to an empty name and value (which shows every row).
    void ResetProperty();
    // Remembers the stats and fills the rows; a stat without its option data is logged and its
    // row hidden, as are the rows beyond the stats.
    void UpdateProperty(const std::vector<ItemBaseStat>& properties);
    // Appends a bonus to the row of the first remembered stat of that ability. Only the offence
    // (ITEM_AP) and defence (ITEM_DP) bonuses are shown; a point of 0, another ability or an
    // ability the item has no stat for changes nothing.
    void AddProperty(int32_t point, ItemBaseAbility baseAbility);

    [[nodiscard]] const std::vector<ItemBaseStat>& p_properties() const { return properties; }
    // The rows in display order; valid until the layout changes.
    [[nodiscard]] std::vector<Item_PropertyItem*> p_items();

protected:
    void Awake() override;

private:
    void Bind();

    std::vector<engine::Ref<Item_PropertyItem>> items;
    std::vector<ItemBaseStat> properties;
    bool _bound = false;
};
