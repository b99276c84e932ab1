/*
 * Applies single changes of equipment, bag, vitals and wounds to the running copies, then raises
 * the matching event with the stored values. A whole ability goes through UpdateCharacterAbility,
 * which calls the level, offence, health and stamina updates in turn and then copies the ability
 * into the record. Called on their own, those updates change only the running copy and leave the
 * record's ability as it was.
 */
#include "core/QeLogger.h"
#include "engine/reflect/Enum.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

#include <algorithm>

namespace M = Varnholt::Model;

// ---- Equipment and bag ----

void PlayerContext::UpdateEquipments(const std::optional<M::Equipments>& value)
{
    if (!value)
        QeLogger::LogWarning("[UpdateEquipments] Equipments is null");
    // The running copy and the record are both written before the event. The event gets a pointer
    // into the running copy, or null without equipment, so the pointer holds only until the next
    // replacement.
    equipments = value;
    Record().equipments = value;
    _eventManager->EquipmentsUpdated(equipments ? &*equipments : nullptr);
}

void PlayerContext::RemoveEquipment(ItemType slot)
{
    QeLogger::Log("[PlayerContext.RemoveEquipment] {0}",
                  std::string(engine::Enum<ItemType>::Name(slot, "?")));
    const auto key = static_cast<int32_t>(slot);
    // The slot is emptied in both copies, since either may be missing and each is read on its own.
    // The event follows even when the slot was already empty.
    if (equipments)
        equipments->RemoveEquipItem(key);
    if (fieldCharacter && fieldCharacter->equipments)
        fieldCharacter->equipments->RemoveEquipItem(key);
    _eventManager->EquipmentsUpdated(equipments ? &*equipments : nullptr);
}

void PlayerContext::UpdateInventory(const std::optional<M::Inventory>& value)
{
    inventory = value;
    _eventManager->UpdateInventory(inventory ? &*inventory : nullptr);
}

// ---- Vitals ----

void PlayerContext::UpdateCharacterAbility(M::CharacterAbility& value)
{
    if (value.isAlreadyUsed)
        return;
    // Set ahead of the updates below because they raise events, and a handler may read the
    // inherent maximum.
    ability.inherentMaxHealth = value.inherentMaxHealth;
    UpdateLevelAndExp(value.level, value.exp);
    UpdateOffenceAndDeffence(value.offence, value.defence);
    UpdateCharacterHealth(value.health, value.maxHealth);
    UpdateCharacterStamina(value.stamina, value.maxStamina);
    // Marked before the copy is taken, so the record's ability carries the mark too and does
    // nothing if it is passed in here again.
    value.isAlreadyUsed = true;
    Record().characterAbility = value;
}

void PlayerContext::UpdateHealthStatus(M::HealthStatus status)
{
    Record().characterHealthStatus = status;
    _eventManager->UpdateHealthStatus(status);
}

void PlayerContext::UpdateCharacterStance(CharacterStance stance)
{
    _eventManager->UpdateCharacterStance(stance);
}

void PlayerContext::UpdateBattleAbility(float offence, float defence)
{
    _eventManager->UpdateBattleAbility(offence, defence);
}

void PlayerContext::UpdateOffenceAndDeffence(float offence, float deffence)
{
    ability.offence = offence;
    ability.defence = deffence;
    _eventManager->UpdateCharacterOffenceAndDeffence(offence, deffence);
}

void PlayerContext::UpdateLevelAndExp(int32_t level, float expPercent)
{
    // The old level is needed for the comparison, so it is read before the overwrite: 3 to 4 sets
    // the flag, 4 to 4 or 4 to 3 does not. The experience goes out with the event only.
    const int32_t before = ability.level;
    const bool isLevelUp = level > before;
    QeLogger::Debug("{0} ab.level {1}, {2}", isLevelUp, before, level);
    ability.level = level;
    _eventManager->UpdateCharacterLevelAndExp(level, expPercent, isLevelUp);
}

void PlayerContext::UpdateCharacterHealth(float health, float max)
{
    // Taken against the old health, so it must come before the assignment: 80 down to 65 announces
    // -15.
    const float delta = health - ability.health;
    ability.health = health;
    ability.maxHealth = max;
    _eventManager->UpdateCharacterHealth(delta, health, max);
}

void PlayerContext::UpdateCharacterStamina(float stamina, float max)
{
    const float delta = stamina - ability.stamina;
    ability.stamina = stamina;
    ability.maxStamina = max;
    _eventManager->UpdateCharacterStamina(delta, stamina, max);
}

void PlayerContext::AddHealth(float health, float max)
{
    ability.health += health;
    ability.maxHealth += max;
    // The clamp runs after the maximum has grown: 90 of 100 with 20 and 10 added becomes 110 of
    // 110. At 95 of 100 with 20 and 0 added, health stops at 100 while the event still says 20.
    ability.health = std::min(ability.health, ability.maxHealth);
    _eventManager->UpdateCharacterHealth(health, ability.health, ability.maxHealth);
}

void PlayerContext::AddStamina(float stamina, float max)
{
    ability.stamina += stamina;
    ability.maxStamina += max;
    _eventManager->UpdateCharacterStamina(stamina, ability.stamina, ability.maxStamina);
}

void PlayerContext::SetStamina(float stamina, float max)
{
    ability.stamina = std::min(stamina, max);
    ability.maxStamina = max;
    _eventManager->UpdateCharacterStamina(0.0f, ability.stamina, max);
}

void PlayerContext::SetInherentMaxHealth(float value)
{
    ability.inherentMaxHealth = value;
}

// ---- Wounds ----

void PlayerContext::AddWound(WoundType wound)
{
    // The search keeps a wound from being listed twice through this method.
    if (wound == WoundType::NONE ||
        std::find(woundTypes.begin(), woundTypes.end(), wound) != woundTypes.end())
        return;
    woundTypes.push_back(wound);
    _eventManager->AddWound(wound);
}

void PlayerContext::RemoveWound(WoundType wound)
{
    const auto held = std::find(woundTypes.begin(), woundTypes.end(), wound);
    if (held == woundTypes.end())
        return;
    woundTypes.erase(held);
    _eventManager->RemoveWound(wound);
}

bool PlayerContext::HasWound(WoundType wound) const
{
    if (!fieldCharacter || !fieldCharacter->woundTypes)
        return false;
    const std::vector<WoundType>& held = *fieldCharacter->woundTypes;
    return std::find(held.begin(), held.end(), wound) != held.end();
}
