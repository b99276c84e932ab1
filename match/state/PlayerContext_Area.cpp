/*
 * Keeps the area the character stands in, its weapon familiarity, remembered items and mute list.
 * Familiarity and mute entries live in the record: their writers go through Record(), which makes
 * an empty record when there is none, and then raise an event. The queries only read, and they
 * cope with a missing record, list or match root by answering with an empty list or false.
 */
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

#include <algorithm>

namespace M = Varnholt::Model;

// ---- The area, the weapon's familiarity, remembered items ----

void PlayerContext::SetCurrentFieldType(int32_t fieldType)
{
    // Stored before the event goes out, so a handler that asks for the area's data or the warning
    // state gets the answer for the new area.
    currentFieldType = fieldType;
    _eventManager->UpdateField();
    // The team views show where each member stands, the player included.
    if (PlayModeExtension::IsTeamMode(MatchPlayMode()))
        _eventManager->UpdateTamPlayerStatus();
}

const FieldTypeData* PlayerContext::CurrentfieldData() const
{
    return GameDB::TableOf(GameDB::fieldType).Find(currentFieldType);
}

bool PlayerContext::IsInWarningField() const
{
    return Ingame::inst != nullptr && Ingame::inst->game().IsWarningField(currentFieldType);
}

bool PlayerContext::IsReservedForeverRestriction() const
{
    return Ingame::inst != nullptr && Ingame::inst->game().IsReservedForeverRestriction(currentFieldType);
}

void PlayerContext::UpdateFamiliarity(QeE_WEAPON_TYPE weaponType, float value)
{
    M::FieldCharacterLookups::SetFamilarityValue(Record(), weaponType, value);
    _eventManager->UpdateEquipFamiliarity(weaponType, value);
}

void PlayerContext::UpdateMemoryFieldItem(const std::vector<M::FieldItem>& items)
{
    memoryFieldItem = items;
}

// ---- The mute list, kept in the record ----

void PlayerContext::Mute(const std::string& nickname, bool mute)
{
    std::optional<std::vector<M::SilenceSet>>& list = Record().muteList;
    if (!list)
        list.emplace();
    // One entry per nickname is reused. Unmuting keeps the entry with its flag off, which is why
    // IsMuteUser tests the flag as well as the name.
    auto entry = std::find_if(list->begin(), list->end(),
                              [&](const M::SilenceSet& set) { return set.userName == nickname; });
    if (entry == list->end())
        list->emplace_back(nickname, mute);
    else
        entry->mute = mute;
    _eventManager->MuteUpdate();
}

void PlayerContext::UpdateMuteList(const std::vector<M::SilenceSet>& list)
{
    Record().muteList = list;
    _eventManager->MuteUpdate();
}

bool PlayerContext::IsMuteUser(const std::string& userName) const
{
    const std::vector<M::SilenceSet>& list = GetMuteList();
    return std::any_of(list.begin(), list.end(),
                       [&](const M::SilenceSet& set) { return set.userName == userName && set.mute; });
}

const std::vector<M::SilenceSet>& PlayerContext::GetMuteList() const
{
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<M::SilenceSet> none;
    return fieldCharacter && fieldCharacter->muteList ? *fieldCharacter->muteList : none;
}
