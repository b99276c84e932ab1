/*
 * Keeps the restriction state of the areas in two forms, the restricted and announced code lists
 * and one mini-map entry per area, and answers questions from one or the other.
 * ResetFieldInformation creates entries from the area table, SetFieldInfo re-marks those that
 * exist, and SetFieldStatus adds effects to a single entry. The item queries combine the table's
 * placements with the two lists, not with the entries. Changes go out on the event bus, so the
 * order of writes and events matters to listeners.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

using Varnholt::Model::FieldStatus;
using Varnholt::Model::MiniMapData;

namespace
{
bool Contains(const std::vector<int32_t>& list, int32_t area)
{
    return std::find(list.begin(), list.end(), area) != list.end();
}
} // namespace

void GameContext::InitField(const Varnholt::Model::MyInfoData& data)
{
    // The entries have to exist first: SetFieldInfo walks known areas alone, and SetFieldStatus
    // skips an area without an entry.
    ResetFieldInformation();
    SetFieldInfo(data.restrictedFieldTypes, data.willRestrictFieldTypes, data.remainRestrictionCounts,
                 data.restrictionFieldStep);
    if (data.fieldStatusSet)
        SetFieldStatus(data.fieldType, *data.fieldStatusSet);
    // The laboratory is open unless the start data restricts it without announcing it again.
    isOpenLab = false;
    // With 11 in both lists, or in neither, the laboratory is open; with 11 in the restricted list
    // alone it is closed. If either list is missing, the flag stays false.
    if (data.restrictedFieldTypes && data.willRestrictFieldTypes)
        isOpenLab = Contains(*data.willRestrictFieldTypes, kLaboratory) ||
                    !Contains(*data.restrictedFieldTypes, kLaboratory);
}

void GameContext::SetNight(bool night)
{
    // Stored before the event, so a listener that asks IsNight during it gets the new value.
    isNight = night;
    _eventManager->DayAndNightUpdated(night);
}

void GameContext::SetIsOpenLab(bool isOpen)
{
    // InitField writes this flag directly, so loading start data plays no announcement.
    isOpenLab = isOpen;
    QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_lab, isOpen ? 0 : 1);
}

void GameContext::ResetFieldInformation()
{
    restrictedFieldTypes.clear();
    reservedRestrictFieldTypes.clear();
    // Without the table the lists are already empty but the entries stay as they were.
    if (GameDB::fieldType == nullptr)
    {
        QeLogger::LogWarning("[GameContext.ResetFieldInformation] no area table");
        return;
    }
    for (const FieldTypeData* row : GameDB::fieldType->FindAll(mapType, false))
        fieldInformation.SetFieldInfo(row->code, FieldStatus::Normal, 0);
}

void GameContext::SetFieldInfo(const std::optional<std::vector<int32_t>>& restricted,
                               const std::optional<std::vector<int32_t>>& willRestrict,
                               const engine::OrderedMap<int32_t, int32_t>& remainCounts, int32_t step)
{
    restrictionFieldStep = step;
    // A list that is present but empty clears the old one; a missing list does not.
    if (restricted)
        restrictedFieldTypes = *restricted;
    if (willRestrict)
        reservedRestrictFieldTypes = *willRestrict;
    // At this point the lists are new but the entries still carry their old status. Listeners that
    // read entries should rely on UpdateField below, which is raised once both forms agree.
    _eventManager->UpdateRestrictedField(restrictedFieldTypes, reservedRestrictFieldTypes);

    // KnownAreas returns a copy of the codes, so writing entries in the loop cannot disturb the
    // iteration.
    for (int32_t area : KnownAreas())
    {
        const int32_t* count = remainCounts.Find(area);
        // Ban is tested first, so an area in both lists is marked Ban. With restricted {3, 5} and
        // announced {5, 7}, areas 3 and 5 become Ban, 7 becomes PreBan and the rest Normal.
        const FieldStatus status = Contains(restrictedFieldTypes, area)          ? FieldStatus::Ban
                                   : Contains(reservedRestrictFieldTypes, area) ? FieldStatus::PreBan
                                                                                : FieldStatus::Normal;
        // An area absent from remainCounts loses its earlier count. For a Ban area, 0 means
        // restricted for good, so callers must pass the counts of all areas that will reopen.
        fieldInformation.SetFieldInfo(area, status, count != nullptr ? *count : 0);
    }
    _eventManager->UpdateField();
}

// The base accepts the call and changes nothing; ScenarioGameContext overrides it.
void GameContext::SetFieldInfo(int32_t, int32_t) {}

void GameContext::SetFieldStatus(int32_t fieldType, const std::vector<Varnholt::Model::FieldStatusSet>& statuses)
{
    if (statuses.empty())
        return;
    MiniMapData* entry = MutableFieldData(fieldType);
    if (entry == nullptr)
    {
        QeLogger::LogWarning("[GameContext.SetFieldStatus] field does not exist :: {0}", fieldType);
        return;
    }
    for (const Varnholt::Model::FieldStatusSet& status : statuses)
        entry->InitFieldStatusSet(status);
}

int32_t GameContext::GetReopenFieldStep() const
{
    return mapType == MapType::ROVEV ? 4 : 6;
}

int32_t GameContext::GetRestrictFieldDuration() const
{
    // The fallback gives callers a duration even without the table. Otherwise the answer follows
    // the current step, so it can change after each SetFieldInfo.
    if (GameDB::fieldType == nullptr)
    {
        QeLogger::LogError("[FieldTypeDB.GetRestrcitFieldDuration] not found step");
        return FieldTypeDB::kDefaultRestrictDuration;
    }
    return GameDB::fieldType->GetRestrcitFieldDuration(_playMode, restrictionFieldStep);
}

bool GameContext::IsRestrictedField(int32_t area) const
{
    return Contains(restrictedFieldTypes, area);
}

// Reads the list, as IsRestrictedField does, so both can be true for one area, and an area without
// an entry can still be reported.
bool GameContext::IsWarningField(int32_t area) const
{
    return Contains(reservedRestrictFieldTypes, area);
}

bool GameContext::IsSameFieldStatus(int32_t area, FieldStatus status) const
{
    // Reads the entry, which holds one status: an area in both lists matches Ban here and not
    // PreBan.
    const MiniMapData* entry = GetFieldData(area);
    return entry != nullptr && entry->status == status;
}

int32_t GameContext::GetRestrictFieldCount() const
{
    int32_t count = 0;
    // Counts entries, not list items: a restricted code that has no entry on this map adds
    // nothing.
    for (const auto& [area, entry] : fieldInformation.fieldInfos())
        if (entry.status == FieldStatus::Ban)
            ++count;
    return count;
}

bool GameContext::IsForeverRestriction(int32_t area) const
{
    return fieldInformation.IsForeverRestriction(area);
}

bool GameContext::IsReservedForeverRestriction(int32_t area) const
{
    return fieldInformation.IsReservedForeverRestriction(area);
}

const MiniMapData* GameContext::GetFieldData(int32_t area) const
{
    return fieldInformation.GetFieldData(area);
}

const MiniMapData* GameContext::GetCurrentFieldData() const
{
    const PlayerContext* player = OwnPlayer();
    // Null has two causes: this context has no own player, or the player's area has no entry.
    return player != nullptr ? GetFieldData(player->currentFieldType) : nullptr;
}

std::vector<int32_t> GameContext::KnownAreas() const
{
    std::vector<int32_t> areas;
    areas.reserve(fieldInformation.fieldInfos().Size());
    for (const auto& [area, entry] : fieldInformation.fieldInfos())
        areas.push_back(area);
    return areas;
}

// ---- Where an item lies ----

namespace
{
// The areas holding the item on the map, in the table's order (most placed first).
std::vector<int32_t> PlacedAreas(MapType map, const ItemData& item)
{
    std::vector<int32_t> areas;
    // Without the table the item counts as lying nowhere, so the queries below return nullopt or
    // 0.
    if (GameDB::fieldType == nullptr)
        return areas;
    std::shared_ptr<PlacedItemData> placed = GameDB::fieldType->FindPlacedItemData(map, item.code);
    for (int32_t i = 0; i < placed->Count(); ++i)
        if (const PlacedItemData::Entry* entry = placed->AtIndex(i))
            areas.push_back(entry->fieldTypeCode);
    return areas;
}
} // namespace

std::optional<engine::OrderedMap<int32_t, FieldStatus>> GameContext::GetPlacedFields(MapType map,
                                                                                    const ItemData& item) const
{
    engine::OrderedMap<int32_t, FieldStatus> fields;
    // The announcement is tested first, the reverse of SetFieldInfo: an area in both lists is
    // PreBan here while its mini-map entry says Ban.
    for (int32_t area : PlacedAreas(map, item))
        fields.Set(area, IsWarningField(area)      ? FieldStatus::PreBan
                         : IsRestrictedField(area) ? FieldStatus::Ban
                                                   : FieldStatus::Normal);
    if (fields.Empty())
        return std::nullopt;
    return fields;
}

std::optional<engine::OrderedMap<int32_t, FieldStatus>>
GameContext::GetAcquirableAllFieldType(MapType map, const ItemData& item) const
{
    engine::OrderedMap<int32_t, FieldStatus> fields;
    for (int32_t area : PlacedAreas(map, item))
        if (!IsRestrictedField(area))
            fields.Set(area, IsWarningField(area) ? FieldStatus::PreBan : FieldStatus::Normal);
    if (fields.Empty())
        return std::nullopt;
    return fields;
}

int32_t GameContext::GetAcquirableFieldType(MapType map, const ItemData& item) const
{
    // An announced area still qualifies. If the item lies in 5, 7 and 9, with 5 restricted and 7
    // announced, the result is 7.
    for (int32_t area : PlacedAreas(map, item))
        if (!IsRestrictedField(area))
            return area;
    return 0;
}
