/*
 * Lends out the bag and worn equipment as pointers into this object's own copies.
 */
#include "match/state/PlayerContext.h"

const Varnholt::Model::Inventory* PlayerContext::GetInventory() const
{
    return inventory ? &*inventory : nullptr;
}

const Varnholt::Model::Equipments* PlayerContext::GetEquipments() const
{
    return equipments ? &*equipments : nullptr;
}
