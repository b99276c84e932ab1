/*
 * Puts an item into the scripted player's bag: AddItem tests the limit, while PutInBag stores
 * without a test, so its other callers must check room first.
 */
#include "match/state/PlayerContext.h"

#include "match/hud/Ingame_Basic.h"
#include "match/hud/InventoryRotate.h"

bool ScenarioPlayerContext::AddItem(const Varnholt::Model::FieldItem& item)
{
    // Counted before the item goes in: exactly kBagLimit entries still admit one more.
    if (BagCount() > kBagLimit)
        return false;
    PutInBag(item);
    return true;
}

void ScenarioPlayerContext::PutInBag(const Varnholt::Model::FieldItem& item)
{
    // An absent inventory starts as an empty bag.
    Varnholt::Model::Inventory bag = inventory.value_or(Varnholt::Model::Inventory{});
    bag.FieldItems.push_back(item);
    UpdateInventory(bag);
    InventoryRotate* rotate = InventoryRotate::Instance();
    const Ingame_Basic* basic = Ingame_Basic::Instance();
    if (rotate != nullptr && basic != nullptr)
        rotate->SetInventoryPosition(basic->GetSelectItemNumber(item.item));
}
