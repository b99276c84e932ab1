/*
 * Answers what the player wears, owns and fights with, from the optional equipments, inventory and
 * fieldCharacter records. The slot reads go through GetEquipedFieldItem, so an absent record and
 * an empty slot look the same to the code, type and subtype getters. GetEquipedWeaponCategory and
 * GetEquipFamiliarity then settle which kind of weapon a mastery lookup should use, the first from
 * the item table and the second from myWeaponType.
 */
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "match/state/PlayerContext.h"

namespace M = Varnholt::Model;

// ---- What item use and the weapon read of the player ----

const M::FieldItem* PlayerContext::GetEquipedFieldItem(ItemType slot) const
{
    if (!equipments)
        return nullptr;
    const M::FieldItem* item = equipments->GetEquipItem(static_cast<int32_t>(slot));
    // An entry that exists but is empty becomes null here, so callers need a single test.
    return item != nullptr && !item->IsEmpty() ? item : nullptr;
}

int32_t PlayerContext::GetEquipedItem(ItemType slot) const
{
    const M::FieldItem* item = GetEquipedFieldItem(slot);
    return item != nullptr ? item->item : 0;
}

bool PlayerContext::IsHaveItem(const ItemData& item) const
{
    return (equipments && equipments->HaveItem(item.code)) || (inventory && inventory->HaveItem(item.code));
}

QeE_WEAPON_TYPE PlayerContext::GetEquipedWeaponType() const
{
    const M::FieldItem* weapon = GetEquipedFieldItem(ItemType::WEAPON);
    return weapon != nullptr ? M::FieldItemLookups::ItemData(*weapon).weaponType : kDefaultWeaponType;
}

M::ItemSubType PlayerContext::GetEquipedWeaponSubType() const
{
    const M::FieldItem* weapon = GetEquipedFieldItem(ItemType::WEAPON);
    return weapon != nullptr ? M::FieldItemLookups::GetItemSubType(*weapon) : M::ItemSubType::NONE;
}

QeE_WEAPON_TYPE PlayerContext::GetUsedWeaponType() const
{
    // The slot only decides whether a weapon is in hand; its type comes from myWeaponType, not
    // from the item table as in GetEquipedWeaponType. Whatever myWeaponType still holds is ignored
    // once the slot is empty.
    return GetEquipedFieldItem(ItemType::WEAPON) != nullptr ? myWeaponType : kDefaultWeaponType;
}

namespace
{
// BLADE_STAB fights as whichever of its two kinds the character is better at; a tie is BLADE.
QeE_WEAPON_TYPE BladeOrStab(const PlayerContext& player)
{
    // With no fieldCharacter both sides read 0.0, so the answer is BLADE.
    return player.GetFamiliarity(QeE_WEAPON_TYPE::BLADE) >= player.GetFamiliarity(QeE_WEAPON_TYPE::STAB)
               ? QeE_WEAPON_TYPE::BLADE
               : QeE_WEAPON_TYPE::STAB;
}
} // namespace

QeE_WEAPON_TYPE PlayerContext::GetEquipedWeaponCategory() const
{
    const QeE_WEAPON_TYPE type = GetEquipedWeaponType();
    return type == QeE_WEAPON_TYPE::BLADE_STAB ? BladeOrStab(*this) : type;
}

float PlayerContext::GetFamiliarity(QeE_WEAPON_TYPE weaponType) const
{
    return fieldCharacter ? fieldCharacter->GetFamiliarity(weaponType) : 0.0f;
}

VeteranGrade PlayerContext::GetVeteranGrade(QeE_WEAPON_TYPE weaponType) const
{
    return fieldCharacter ? M::FieldCharacterLookups::GetVeteranGradeByWeaponType(*fieldCharacter, weaponType) : VeteranGrade::NONE;
}

QeE_WEAPON_TYPE PlayerContext::GetEquipFamiliarity() const
{
    const QeE_WEAPON_TYPE used = GetUsedWeaponType();
    switch (used)
    {
    case QeE_WEAPON_TYPE::BOW:
    case QeE_WEAPON_TYPE::GUN:
    {
        // An unloaded bow or gun is swung as a blunt weapon.
        const M::LoadableType projectile =
            used == QeE_WEAPON_TYPE::BOW ? M::LoadableType::ARROW : M::LoadableType::BULLET;
        // A non-null weapon also proves that equipments holds a value, which the dereference in
        // the test below relies on. A weapon whose row names another loadable type keeps its own
        // kind, even with nothing loaded.
        const M::FieldItem* weapon = GetEquipedFieldItem(ItemType::WEAPON);
        if (weapon != nullptr && M::FieldItemLookups::ItemData(*weapon).loadableType == projectile &&
            M::EquipmentsLookups::GetProjectileQuantity(*equipments) == 0)
            return QeE_WEAPON_TYPE::BLUNT;
        return used;
    }
    case QeE_WEAPON_TYPE::BLADE_STAB:
        return BladeOrStab(*this);
    default:
        return used;
    }
}
