#include "match/state/PlayerContext.h"

const Varnholt::Model::Inventory* PlayerContext::GetInventory() const
{
    return fieldCharacter && fieldCharacter->inventory ? &*fieldCharacter->inventory : nullptr;
}

const Varnholt::Model::Equipments* PlayerContext::GetEquipments() const
{
    if (equipments)
        return &*equipments;
    return fieldCharacter && fieldCharacter->equipments ? &*fieldCharacter->equipments : nullptr;
}
