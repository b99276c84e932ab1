/*
 * Works out which tags an item earns by comparing its table row with the navigator's plan, the
 * player's mastery, the worn equipment and the bag. The three tag functions are independent and
 * answer NONE when their rule does not apply; AddViewTags runs them and passes on the rest.
 * Nothing is stored here, so an answer holds only for the state at the time of the call.
 */
#include "match/items/ItemViewTags.h"

#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "match/Ingame.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnumExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

constexpr int32_t kLowMastery = 55;

const PlayerContext* Player()
{
    return Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
}

int64_t FoodWorth(const Varnholt::Model::FieldItem& food)
{
    const ItemData& row = Varnholt::Model::FieldItemLookups::ItemData(food);
    if (row.initialBundleQty == 0)
        return 0;
    // Widened to 64 bits before the multiplication, so a large stack does not overflow. The
    // division drops the remainder: 5 pieces of score 7 in bundles of 2 give 35 / 2 = 17.
    return static_cast<int64_t>(food.quantity) * row.valueScore / row.initialBundleQty;
}

} // namespace

namespace ItemViewTags
{

bool IsLowVeteran(const ItemData& row)
{
    if (row.itemType() != ItemType::WEAPON)
        return false;
    const PlayerContext* player = Player();
    if (player == nullptr)
        return false;
    // Matches from 55.0 up to just below 56; 54.9 and 56.0 both fail.
    return static_cast<int32_t>(std::trunc(player->GetFamiliarity(row.weaponType))) == kLowMastery;
}

ItemOption NavigatorTag(const ItemData& row)
{
    const Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
    return navigator != nullptr && navigator->IsMaterial(row.code) ? ItemOption::NAVI_MATERIAL : ItemOption::NONE;
}

ItemOption EquipmentTag(const Varnholt::Model::FieldItem& item, const ItemData& row)
{
    if (!row.IsEquipable())
        return ItemOption::NONE;
    // The first rule that fits wins, so a low-mastery weapon that is also almost broken gets only
    // the mastery tag.
    if (IsLowVeteran(row))
        return ItemOption::LOW_VETERAN_GRADE;
    if (row.itemType() == ItemType::WEAPON && item.weaponAlmostBroken)
        return ItemOption::BROKEN;
    const PlayerContext* player = Player();
    if (player == nullptr)
        return ItemOption::NONE;
    const Varnholt::Model::FieldItem* worn = player->GetEquipedFieldItem(row.itemType());
    // An equal score already denies the tag: with 80 worn, an item of 80 gets NONE and one of 81
    // RECOMMAND. An empty slot gives null and so recommends the item.
    if (worn != nullptr && Varnholt::Model::FieldItemLookups::ItemData(*worn).valueScore >= row.valueScore)
        return ItemOption::NONE;
    return ItemOption::RECOMMAND;
}

ItemOption FoodTag(const ItemData& row)
{
    if (!row.IsFoodItem())
        return ItemOption::NONE;
    const PlayerContext* player = Player();
    if (player == nullptr)
        return ItemOption::NONE;
    int64_t best = 0;
    if (const Varnholt::Model::Inventory* bag = player->GetInventory())
    {
        for (const Varnholt::Model::FieldItem& other : bag->FieldItems)
        {
            const ItemData& otherRow = Varnholt::Model::FieldItemLookups::ItemData(other);
            // Stacks of the same code are left out, so a food already in the bag does not compete
            // with itself.
            if (otherRow.itemTypeCode != row.itemTypeCode || other.item == row.code)
                continue;
            best = std::max(best, FoodWorth(other));
        }
    }
    // The row's score stands for one full bundle. Another food of score 50 with 1 piece left of a
    // bundle of 2 is worth 25, so a row of score 40 is recommended.
    return best < row.valueScore ? ItemOption::RECOMMAND : ItemOption::NONE;
}

void AddViewTags(const Varnholt::Model::FieldItem& item, const ItemData& row,
                 const std::function<void(ItemOption)>& add)
{
    // All three tags are worked out before the first `add`, so what `add` changes cannot affect
    // them.
    for (const ItemOption tag : {NavigatorTag(row), EquipmentTag(item, row), FoodTag(row)})
        if (tag != ItemOption::NONE)
            add(tag);
}

} // namespace ItemViewTags
