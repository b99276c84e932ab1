#include "match/state/PlayerContext.h"

#include "match/hud/Ingame_Basic.h"
#include "match/hud/InventoryRotate.h"

namespace
{
// Scripted scenes keep a small bag: six entries at most.
constexpr size_t kScriptedBagLimit = 5;
} // namespace

bool ScenarioPlayerContext::AddItem(const Varnholt::Model::FieldItem& item)
{
    Varnholt::Model::Inventory bag = inventory.value_or(Varnholt::Model::Inventory{});
    if (bag.FieldItems.size() > kScriptedBagLimit)
        return false;
    bag.FieldItems.push_back(item);
    UpdateInventory(bag);
    InventoryRotate* rotate = InventoryRotate::Instance();
    const Ingame_Basic* basic = Ingame_Basic::Instance();
    if (rotate != nullptr && basic != nullptr)
        rotate->SetInventoryPosition(basic->GetSelectItemNumber(item.item));
    return true;
}
