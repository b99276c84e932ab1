#include "core/QeLogger.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

#include <algorithm>

namespace M = Varnholt::Model;

void PlayerContext::AddWound(WoundType wound)
{
    if (wound == WoundType::NONE)
        return;
    if (!fieldCharacter)
    {
        QeLogger::LogWarning("[PlayerContext.AddWound] no character record yet");
        return;
    }
    auto& wounds = fieldCharacter->woundTypes;
    if (!wounds)
        wounds.emplace();
    if (std::find(wounds->begin(), wounds->end(), wound) != wounds->end())
        return;
    wounds->push_back(wound);
    _eventManager->OnAddWound.Invoke(wound);
}

std::vector<WoundType> PlayerContext::GetWounds() const
{
    if (!fieldCharacter || !fieldCharacter->woundTypes)
        return {};
    return *fieldCharacter->woundTypes;
}

void PlayerContext::RemoveEquipment(ItemType slot)
{
    const auto key = static_cast<int32_t>(slot);
    if (equipments)
        equipments->RemoveEquipItem(key);
    if (fieldCharacter && fieldCharacter->equipments)
        fieldCharacter->equipments->RemoveEquipItem(key);
    _eventManager->EquipmentsUpdated(equipments ? &*equipments : nullptr);
}
