/*
 * Keeps the client's mini-map state per area and answers questions about it. SetFieldInfo creates
 * or updates an area's entry with its restriction state, while InitFieldStatusSet adds marks to an
 * entry according to a skill number. Lookups go through GetFieldData, which gives null until
 * SetFieldInfo has run for that area, so an area has to be set before it can be marked or queried.
 */
#include "model/records/MapRecords.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "model/records/MatchSeams.h"

namespace Varnholt::Model
{

// ---- MiniMapData ----

void MiniMapData::InitFieldStatusSet(const FieldStatusSet& fieldStatus)
{
    switch (fieldStatus.skillId)
    {
    case kPeaceZoneSkill:
        peaceZone = true;
        break;
    case kNoItemSearchSkill:
        noItemSearchZone = true;
        break;
    case kBurnSkill:
        burnZone = true;
        break;
    // Filming and its completion share one field, so the later of the two replaces the earlier,
    // whereas the other marks are independent flags.
    case kFilmingSkill:
        trailStatus = TimeTrailStatus::FILMING;
        break;
    case kFilmingCompleteSkill:
        trailStatus = TimeTrailStatus::FILMING_COMPLETE;
        break;
    case kOctagonSkill:
        octagon = true;
        break;
    default:
        break;
    }
}

bool MiniMapData::IsEmpty() const
{
    // The restriction status and userCount are left out of the test: a banned area with five
    // players and no marks still counts as empty.
    if (!mob.empty() || seekPlace || !corpse.empty() || trailStatus != TimeTrailStatus::NONE ||
        mob_team > 0 || peaceZone || noItemSearchZone || burnZone)
        return false;
    return slayers.empty() && !torsoPlace && !octagon && !dolls;
}

// ---- FieldInformation ----

void FieldInformation::SetFieldInfo(int32_t area, FieldStatus status, int32_t remainCount)
{
    if (MiniMapData* entry = fieldInfomations.Find(area))
    {
        // Changed in place because storing a fresh MiniMapData would wipe the marks and corpses
        // already recorded on the area.
        entry->status = status;
        entry->SetRestrictionRemianCount(remainCount);
        return;
    }
    fieldInfomations.Set(area, MiniMapData(status, remainCount));
}

MiniMapData* FieldInformation::GetFieldData(int32_t area)
{
    return fieldInfomations.Find(area);
}

const MiniMapData* FieldInformation::GetFieldData(int32_t area) const
{
    return fieldInfomations.Find(area);
}

bool FieldInformation::IsForeverRestriction(int32_t area) const
{
    const MiniMapData* entry = GetFieldData(area);
    if (entry == nullptr)
    {
        // A missing entry and an area that is merely not banned for good both answer false; only
        // the log line tells them apart.
        QeLogger::Log("[FieldInfomation.IsForeverRestricton] field does not exist.");
        return false;
    }
    return entry->IsForeverRestriction();
}

bool FieldInformation::IsReservedForeverRestriction(int32_t area) const
{
    // True for PreBan with 0 steps left; once the status becomes Ban with the same count,
    // IsForeverRestriction answers true instead.
    const MiniMapData* entry = GetFieldData(area);
    if (entry == nullptr)
    {
        QeLogger::Log("[FieldInfomation.IsReservedForeverRestriction] field does not exist.");
        return false;
    }
    return entry->IsReservedForeverRestriction();
}

// ---- The rest ----

FieldStatusNoti::FieldStatusNoti(const FieldStatusSet& status)
    : fieldType(MatchSeams::Contexts().currentFieldType()), fieldStatusSet(status)
{
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(FieldStatusSet)
VH_JSON_RECORD_INSTANTIATE(MiniMapData)
VH_JSON_RECORD_INSTANTIATE(FieldStatusNoti)
VH_JSON_RECORD_INSTANTIATE(FieldTypeStatus)
VH_JSON_RECORD_INSTANTIATE(RestrictFieldInfo)
VH_JSON_RECORD_INSTANTIATE(InstalledTrap)
VH_JSON_RECORD_INSTANTIATE(InstalledRobot)
VH_JSON_RECORD_INSTANTIATE(InstalledDoll)
VH_JSON_RECORD_INSTANTIATE(EverythingLocation)
VH_JSON_RECORD_INSTANTIATE(NoticeSound)
VH_JSON_RECORD_INSTANTIATE(TrapBombNoti)
VH_JSON_RECORD_INSTANTIATE(DisappearedSupplyItemResult)
VH_JSON_RECORD_INSTANTIATE(CheckNoMoveResult)

} // namespace Varnholt::Model
