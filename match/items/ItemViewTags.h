#pragma once

#include "model/records/MatchEnums.h"

#include <functional>

class ItemData;
namespace Varnholt::Model
{
struct FieldItem;
}

// The tag rules item views share (the item popup and the found-item frames): which tags an item
// earns from the navigator, the player's equipment and food, and the weapon-mastery test. Each
// reads the current match's player; outside a match an item earns no tag. Main thread only.
namespace ItemViewTags
{

// A weapon whose weapon type's mastery, cut to a whole number, is exactly 55; false for
// anything that is not a weapon.
[[nodiscard]] bool IsLowVeteran(const ItemData& row);

// NAVI_MATERIAL when the crafting navigator exists and the item is a material of its target;
// else NONE.
[[nodiscard]] ItemOption NavigatorTag(const ItemData& row);

// For equipable items: LOW_VETERAN_GRADE on a failed mastery test; else BROKEN for a weapon
// flagged almost broken; else RECOMMAND unless the item worn in the same slot has an equal or
// higher value score. NONE for anything else.
[[nodiscard]] ItemOption EquipmentTag(const Varnholt::Model::FieldItem& item, const ItemData& row);

// For food: RECOMMAND when the best other food of the bag (same item type, another code) is
// worth less than this one, each worth quantity x value score / bundle size (whole numbers, 0
// for a bundle of 0, 0 without candidates). NONE otherwise.
[[nodiscard]] ItemOption FoodTag(const ItemData& row);

// Hands the navigator, equipment and food tags to `add` in that order (NONE ones left out).
void AddViewTags(const Varnholt::Model::FieldItem& item, const ItemData& row,
                 const std::function<void(ItemOption)>& add);

} // namespace ItemViewTags
