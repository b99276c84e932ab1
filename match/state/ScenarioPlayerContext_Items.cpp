#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace M = Varnholt::Model;

namespace
{
// The bag entry an item stands for: the very instance when the bag holds it, else the first entry
// of its code. Scripted items may carry no instance code; two instances of one code (a worn-out
// and a fresh sword) must not stand in for each other when they do.
// The entry's index, or none.
std::optional<size_t> EntryOf(const std::vector<M::FieldItem>& items, const M::FieldItem& item)
{
    auto found = items.end();
    if (!item.fieldItemCode.empty())
        found = std::find_if(items.begin(), items.end(),
                             [&](const M::FieldItem& entry) {
                                 return entry.item == item.item && entry.fieldItemCode == item.fieldItemCode;
                             });
    if (found == items.end())
        found = std::find_if(items.begin(), items.end(),
                             [&](const M::FieldItem& entry) { return entry.item == item.item; });
    if (found == items.end())
        return std::nullopt;
    return static_cast<size_t>(found - items.begin());
}

// A refused use tells the player through the item popup, which is what the player tapped.
bool Refuse(const char* key)
{
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
        popup->Vibration(LocalizationDB::Dynamic(key));
    return false;
}
} // namespace

bool ScenarioPlayerContext::RemoveItem(const M::FieldItem& item)
{
    if (!inventory)
        return false;
    const std::optional<size_t> entry = EntryOf(inventory->FieldItems, item);
    if (!entry)
        return false;
    M::Inventory bag = *inventory;
    bag.FieldItems.erase(bag.FieldItems.begin() + static_cast<std::ptrdiff_t>(*entry));
    UpdateInventory(bag);
    return true;
}

bool ScenarioPlayerContext::SubItem(int32_t itemCode)
{
    if (!inventory)
        return false;
    M::Inventory bag = *inventory;
    const auto entry = std::find_if(bag.FieldItems.begin(), bag.FieldItems.end(),
                                    [&](const M::FieldItem& held) { return held.item == itemCode; });
    if (entry == bag.FieldItems.end())
        return false;
    if (entry->quantity < 2)
        bag.FieldItems.erase(entry);
    else
        --entry->quantity;
    UpdateInventory(bag);
    return true;
}

bool ScenarioPlayerContext::EquipItem(const M::FieldItem& item)
{
    const ItemType kind = M::FieldItemLookups::ItemData(item).itemType();
    const auto slot = static_cast<int32_t>(kind);
    M::Equipments worn = equipments.value_or(M::Equipments{});
    std::optional<M::FieldItem> previous;
    if (const M::FieldItem* taken = worn.GetEquipItem(slot))
        previous = *taken;

    // Whether the swap fits is decided before anything moves, so that a refusal changes nothing
    // even for a bag that was filled past the limit from outside.
    size_t after = BagCount();
    if (inventory && EntryOf(inventory->FieldItems, item))
        --after;
    if (previous && after > kBagLimit)
        return false;

    (void)RemoveItem(item);
    if (previous)
        PutInBag(*previous);
    worn.equips.Set(slot, item);
    UpdateEquipments(worn);
    if (kind == ItemType::WEAPON)
    {
        // The HUD's mastery badge follows the weapon now in hand.
        const QeE_WEAPON_TYPE type = GetEquipFamiliarity();
        UpdateFamiliarity(type, GetFamiliarity(type));
    }
    return true;
}

bool ScenarioPlayerContext::UnEquipItem(ItemType itemType)
{
    const auto slot = static_cast<int32_t>(itemType);
    if (!equipments || equipments->GetEquipItem(slot) == nullptr)
        return false;
    if (BagCount() > kBagLimit)
        return false;
    M::Equipments worn = *equipments;
    const M::FieldItem taken = *worn.GetEquipItem(slot);
    worn.RemoveEquipItem(slot);
    PutInBag(taken);
    UpdateEquipments(worn);
    return true;
}

bool ScenarioPlayerContext::UseItem(const M::FieldItem& item)
{
    const ItemData& row = M::FieldItemLookups::ItemData(item);
    // A refused swap (a full bag and a taken slot) changed nothing, so the popup must not take
    // it for a use.
    if (row.IsEquipable())
        return EquipItem(item);
    switch (row.itemType())
    {
    case ItemType::STAMINA_FOOD:
        if (GetStamina() >= GetMaxStamina())
            return Refuse("목마르지 않아");
        // Drinking is not capped here: the next record settles the gauge.
        AddStamina(static_cast<float>(row.staminaContribution), 0.0f);
        (void)SubItem(item.item);
        return true;
    case ItemType::HEALTH_FOOD:
        if (GetHealth() >= GetMaxHealth())
            return Refuse("배불러서 더 먹을수 없어");
        // Eating ends a cast in the field.
        if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::FieldCasting)
            Ingame::inst->game().gameStatus = IngameStatus::Idle;
        AddHealth(static_cast<float>(row.GetActivePoint()), 0.0f);
        (void)SubItem(item.item);
        if (CastingUI* casting = CastingUI::Instance())
            casting->Close();
        return true;
    default:
        QeLogger::Log("[PlayerContext] 소모 아이템이 아닙니다.");
        return true;
    }
}

bool ScenarioPlayerContext::CheckUseItem(const M::FieldItem& item)
{
    const ItemData& row = M::FieldItemLookups::ItemData(item);
    if (row.IsEquipable())
    {
        // Checking an equipable item wears it, as the use would; the check itself still passes.
        (void)EquipItem(item);
        return true;
    }
    switch (row.itemType())
    {
    case ItemType::AMMO:
        if (!equipments || M::EquipmentsLookups::LoadableProjectileQuantity(*equipments) >
                               M::EquipmentsLookups::GetProjectileQuantity(*equipments))
            return true;
        return Refuse("장전할 수 없어");
    case ItemType::STAMINA_FOOD:
        if (GetStamina() >= GetMaxStamina())
            return Refuse("목마르지 않아");
        return true;
    case ItemType::HEALTH_FOOD:
        if (GetHealth() >= GetMaxHealth())
            return Refuse("배불러서 더 먹을수 없어");
        return true;
    default:
        return true;
    }
}
