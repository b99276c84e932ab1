#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

void PlayerContext::UpdateFamiliarity(QeE_WEAPON_TYPE weaponType, float value)
{
    if (!fieldCharacter || weaponType == QeE_WEAPON_TYPE::NONE)
        return;
    fieldCharacter->SetFamilarityValue(weaponType, value);
    _eventManager->UpdateEquipFamiliarity(weaponType, value);
}

void PlayerContext::UpdateMuteList(const std::vector<Varnholt::Model::SilenceSet>& list)
{
    _muteList = list;
    _eventManager->MuteUpdate();
}
