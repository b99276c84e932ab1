#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"

#include <algorithm>

namespace M = Varnholt::Model;

const ItemData* PlayerContext::GetEquipedFieldItem(ItemType slotType) const
{
    const M::Equipments* equips = equipments ? &*equipments
                                  : (fieldCharacter && fieldCharacter->equipments) ? &*fieldCharacter->equipments
                                                                                   : nullptr;
    if (equips == nullptr)
        return nullptr;
    const M::FieldItem* item = equips->GetEquipItem(ItemTypeExtension::GetEquipSlotNumber(slotType));
    if (item == nullptr || item->item == 0)
        return nullptr;
    const ItemData& row = GameDB::TableOf(GameDB::item).Find(item->item);
    return row.code != 0 ? &row : nullptr;
}

QeE_WEAPON_TYPE PlayerContext::GetEquipedWeaponType() const
{
    if (const ItemData* weapon = GetEquipedFieldItem(ItemType::WEAPON))
        return weapon->weaponType;
    return QeE_WEAPON_TYPE::PUNCH;
}
