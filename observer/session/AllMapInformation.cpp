/*
 * Tracks the restriction status, monsters and traps of each area of a watched match. InitMap
 * builds the areas from a full record, and UpdateMap then applies one battle action at a time,
 * doing nothing until InitMap has run. Within an action, restrictions come first, then banned
 * areas lose their monsters, then the action's own effect is applied, and last any monster
 * locations sent with it. Monsters and traps sent to an unknown area code are ignored, so areas
 * have to exist before anything is placed in them.
 */
#include "observer/session/AllMapInformation.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "model/records/BattleActionSet.h"
#include "model/records/MatchStartRecords.h"
#include "observer/session/Spectator.h"

#include <algorithm>
#include <string>

namespace S = Varnholt::Model::Spectator;

namespace
{
constexpr int32_t kMage = 9;

// A list that is absent counts as an empty one.
bool Contains(const std::optional<std::vector<int32_t>>& list, int32_t value)
{
    return list.has_value() && std::find(list->begin(), list->end(), value) != list->end();
}

// Copies the codes so that callers can loop over them while they change the areas through
// SetFieldInfo or Area.
std::vector<int32_t> AreaCodes(const engine::OrderedMap<int32_t, MapInformation>& areas)
{
    std::vector<int32_t> codes;
    codes.reserve(areas.Size());
    for (const auto& [code, area] : areas)
        codes.push_back(code);
    return codes;
}
} // namespace

// ---- MapInformation ----

void MapInformation::AddMonster(int32_t monster)
{
    if (std::find(_monsters.begin(), _monsters.end(), monster) == _monsters.end())
        _monsters.push_back(monster);
}

void MapInformation::RemoveMonster(int32_t monster)
{
    _monsters.erase(std::remove(_monsters.begin(), _monsters.end(), monster), _monsters.end());
}

void MapInformation::RemoveMonsterAll()
{
    // Looked up before the list is cleared: classes 3, 9, 5 become just 9, while 3, 5 leave the
    // area empty.
    const bool mage = std::find(_monsters.begin(), _monsters.end(), kMage) != _monsters.end();
    _monsters.clear();
    if (mage)
        _monsters.push_back(kMage);
}

void MapInformation::AddTrap(int32_t itemCode)
{
    _traps[itemCode] += 1;
}

void MapInformation::RemoveTrap(int32_t itemCode)
{
    int32_t* count = _traps.Find(itemCode);
    if (count == nullptr)
    {
        QeLogger::LogError("해당 트랩({0})이 필드에 없다고 합니다.", std::to_string(itemCode));
        return;
    }
    // The last trap of a code takes its entry with it. GetHighGradeTrap goes by the codes alone
    // and does not look at counts, so an entry left at 0 would still be shown.
    if (*count > 1)
        *count -= 1;
    else
        _traps.Erase(itemCode);
}

int32_t MapInformation::GetHighGradeTrap() const
{
    // The highest grade wins, then the lowest code: a consistent order, so that an area always
    // shows one of its own traps whatever order they were placed in.
    const ItemDB& items = GameDB::TableOf(GameDB::item);
    int32_t best = 0;
    int32_t bestGrade = -1;
    for (const auto& [code, count] : _traps)
    {
        const int32_t grade = static_cast<int32_t>(items.Find(code).itemGrade);
        // The first trap is taken whatever its grade, as best is still 0. With codes 210 of grade
        // 2, 105 of grade 3 and 101 of grade 3, the result is 101.
        if (best == 0 || grade > bestGrade || (grade == bestGrade && code < best))
        {
            best = code;
            bestGrade = grade;
        }
    }
    return best;
}

// ---- AllMapInformation ----

FieldStatus AllMapInformation::GetFieldStatus(bool willBan, bool ban, bool forever)
{
    // A ban in force outranks an announced one, and forever changes the status only together with
    // ban. An area announced for good is therefore still PreBan; SetFieldInfo keeps that
    // difference in isWillForever.
    if (ban)
        return forever ? FieldStatus::ForeverBan : FieldStatus::Ban;
    return willBan ? FieldStatus::PreBan : FieldStatus::Normal;
}

void AllMapInformation::SetFieldInfo(int32_t type, bool willBan, bool ban, bool forever)
{
    const FieldStatus status = GetFieldStatus(willBan, ban, forever);
    const bool willForever = willBan && forever;
    // A known area is changed in place, which keeps its monsters and traps; a fresh MapInformation
    // would start without them.
    if (MapInformation* area = Area(type))
    {
        area->fieldStatus = status;
        area->isWillForever = willForever;
        return;
    }
    _mapIconList.Set(type, MapInformation(status, willForever));
}

void AllMapInformation::InitMap(const Varnholt::Model::MyInfoData& data)
{
    _isNight = data.isNight;
    _fieldRestrictRemainSec = data.fieldRestrictRemainSec;
    const PlayMode mode = Spectator::inst != nullptr ? Spectator::inst->p_PlayMode() : PlayMode::NONE;
    const MapType mapType = PlayModeExtension::GetMapType(mode);
    for (const FieldTypeData* row : GameDB::TableOf(GameDB::fieldType).FindAll(mapType, false))
    {
        const int32_t code = row->code;
        // A remaining count of 0 makes the restriction permanent, while a code without a count is
        // not permanent. A restricted area with count 0 becomes ForeverBan, with count 2 or none
        // it becomes Ban.
        const int32_t* count = data.remainRestrictionCounts.Find(code);
        SetFieldInfo(code, Contains(data.willRestrictFieldTypes, code),
                     Contains(data.restrictedFieldTypes, code), count != nullptr && *count == 0);
    }
    _initialised = true;
    // Monsters come after the loop because AddMonster drops those whose area has not been created
    // yet.
    if (!data.monsterLocation.Empty())
        SetMonsterInfo(data.monsterLocation);
}

// Only adds and never removes; an entry repeating what an area already holds changes nothing.
void AllMapInformation::SetMonsterInfo(const engine::OrderedMap<int32_t, int32_t>& mobLocation)
{
    for (const auto& [monster, fieldType] : mobLocation)
        AddMonster(fieldType, monster);
}

void AllMapInformation::UpdateMap(const S::BattleActionSet& set)
{
    if (!_initialised)
        return;
    const std::vector<int32_t> codes = AreaCodes(_mapIconList);
    // An unlock returns every area to Normal and takes precedence over a restriction set in the
    // same action; night and the remaining seconds stay as they were.
    if (set.battleActionType == S::BattleActionType::UNLOCK_MAP)
    {
        for (int32_t code : codes)
            SetFieldInfo(code, false, false, false);
    }
    else if (set.restrictInfoSet.has_value())
    {
        const S::RestrictInfoSet& restrict = *set.restrictInfoSet;
        for (int32_t code : codes)
            SetFieldInfo(code, restrict.IsWarned(code), restrict.IsBanned(code), restrict.CountIsZero(code));
        _isNight = set.Param1() > 0;
        _fieldRestrictRemainSec = restrict.fieldRestrictRemainSec;
    }
    // Runs on every action, with the new statuses already set but before the switch, so monsters
    // placed by this same action are not swept out. Area cannot return null here, as the codes
    // were read from the map itself.
    for (int32_t code : codes)
    {
        MapInformation* area = Area(code);
        if (area->fieldStatus == FieldStatus::Ban || area->fieldStatus == FieldStatus::ForeverBan)
            area->RemoveMonsterAll();
    }
    switch (set.battleActionType)
    {
    case S::BattleActionType::MONSTER_MOVE:
        if (set.myInfo.has_value())
        {
            // The monster is first taken out of whichever area holds it, since the action gives
            // only its new area; otherwise it would stand in both.
            RemoveMonster(set.myInfo->monsterClass);
            AddMonster(set.fieldType, set.myInfo->monsterClass);
        }
        break;
    case S::BattleActionType::SEARCH:
        // Param2 is the code of the trap that was found; 0 names no trap and leaves the area
        // alone.
        if (set.SearchResult() == BattleSearchResultType::TRAP && set.Param2() != 0)
            RemoveTrap(set.fieldType, set.Param2());
        break;
    case S::BattleActionType::KILL_CHARACTER:
    case S::BattleActionType::KILL_MONSTER:
    {
        // Both kinds of kill go through the targets alike; a unit with monsterClass 0 is not a
        // monster and is passed over.
        for (const S::UnitInfo& unit : set.Targets())
            if (unit.monsterClass != 0)
                RemoveMonster(unit.monsterClass);
        break;
    }
    case S::BattleActionType::ITEM_USE:
    {
        const int32_t code = set.Param1();
        // Only trap items are placed in the area, other used items leave the map unchanged. Code 0
        // is ruled out before the table lookup.
        if (code != 0 && GameDB::TableOf(GameDB::item).Find(code).itemType() == ItemType::TRAP)
            AddTrap(set.fieldType, code);
        break;
    }
    default:
        break;
    }
    if (set.monsterFieldTypeMap.has_value() && !set.monsterFieldTypeMap->Empty())
        SetMonsterInfo(*set.monsterFieldTypeMap);
}

const MapInformation* AllMapInformation::GetFieldInformation(int32_t fieldType) const
{
    return _mapIconList.Find(fieldType);
}

bool AllMapInformation::ExistMonster(int32_t fieldType) const
{
    const MapInformation* area = GetFieldInformation(fieldType);
    return area != nullptr && area->MonsterCount() > 0;
}

// Returns 0 both for an unknown area and for an area without traps, so callers cannot tell the two
// apart by it.
int32_t AllMapInformation::FindTrap(int32_t fieldType) const
{
    const MapInformation* area = GetFieldInformation(fieldType);
    return area != nullptr ? area->GetHighGradeTrap() : 0;
}

void AllMapInformation::AddMonster(int32_t fieldType, int32_t monster)
{
    if (MapInformation* area = Area(fieldType))
        area->AddMonster(monster);
}

// Goes through all the areas, for callers that know the monster but not where it is; areas without
// it are unaffected.
void AllMapInformation::RemoveMonster(int32_t monster)
{
    for (int32_t code : AreaCodes(_mapIconList))
        Area(code)->RemoveMonster(monster);
}

void AllMapInformation::RemoveMonster(int32_t fieldType, int32_t monster)
{
    if (MapInformation* area = Area(fieldType))
        area->RemoveMonster(monster);
}

void AllMapInformation::AddTrap(int32_t fieldType, int32_t itemCode)
{
    if (MapInformation* area = Area(fieldType))
        area->AddTrap(itemCode);
}

void AllMapInformation::RemoveTrap(int32_t fieldType, int32_t itemCode)
{
    if (MapInformation* area = Area(fieldType))
        area->RemoveTrap(itemCode);
}
