/*
 * Copies location replies into the MiniMapData entries kept per area, which IsEnableIcon reads to
 * decide whether an icon is shown. UpdateEverythingLocations hands the parts of a combined reply
 * to the methods for them and raises the icon event once at the end; some of those methods can
 * also be called alone. Some first reset their mark in every area of KnownAreas and so replace the
 * old state, while others only add to it. An area number that comes with the data but has no entry
 * is skipped.
 */
#include "core/QeLogger.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"

#include <algorithm>

namespace M = Varnholt::Model;
using M::MiniMapData;

void GameContext::UpdateEverythingLocations(const M::EverythingLocation& locations)
{
    // Lists travel as absent or present; a map the reply leaves out reads as empty, so only a map
    // with entries counts as sent.
    if (locations.publicLocation)
        EnablePublicIcon(locations.publicLocation);
    if (!locations.corpseLocation.Empty())
        EnableMinimapAzael(locations.corpseLocation);
    // Skipping an empty map differs from passing it on: EnableMinimapSuperEye would clear mob in
    // all known areas, while the skip leaves the last sent monsters marked.
    if (!locations.monsterLocation.Empty())
        EnableMinimapSuperEye(locations.monsterLocation);
    if (locations.enemyInformations)
    {
        // The enemy positions go straight to the mini-map object and are not stored in the
        // entries, so without an instance they are dropped.
        if (Ingame_MiniMap* miniMap = Ingame_MiniMap::Instance())
            miniMap->SetAiPosition(*locations.enemyInformations);
    }
    if (!locations.fieldTypeAndTimeTrailStatus.Empty())
        SetMinimapTimeTrail(&locations.fieldTypeAndTimeTrailStatus);
    // This call raises OnFieldUpdate at once, so its handlers run before the torso, hide-and-seek
    // and doll marks below are written; the icon event at the end covers those.
    if (!locations.fieldTypeAndCharacterCount.Empty())
        UseFieldRader(&locations.fieldTypeAndCharacterCount);
    if (!locations.monsterClassAndFieldType.Empty())
        ViewMonsterLocationByTeam(locations.monsterClassAndFieldType);
    if (locations.artisticMaterial)
        EnableTorso(*locations.artisticMaterial);
    if (locations.hideAndSeekPlaces)
        EnableMinimapHideAndSeek(*locations.hideAndSeekPlaces);
    if (!locations.installedDoll.Empty())
        EnabledMinimapInstalledDoll(locations.installedDoll);
    _eventManager->UpdateFieldIcons(0.0f);
}

void GameContext::EnablePublicIcon(const std::optional<std::vector<M::FieldTypeStatus>>& marks)
{
    if (!marks)
        return;
    // All four flags are cleared first so that the list replaces the earlier marks: a present but
    // empty list removes them all, while an absent one has returned above and changed nothing.
    for (int32_t area : KnownAreas())
    {
        // Areas from KnownAreas are dereferenced unchecked, here and in the other resets, so each
        // of them must have an entry; areas named by a reply may be unknown and are tested.
        MiniMapData& entry = *MutableFieldData(area);
        entry.peaceZone = false;
        entry.noItemSearchZone = false;
        entry.burnZone = false;
        entry.octagon = false;
    }
    for (const M::FieldTypeStatus& mark : *marks)
    {
        MiniMapData* entry = MutableFieldData(mark.fieldType);
        if (entry == nullptr)
            continue;
        // An area may occur once per skill and its flags add up: a peace mark and a burn mark for
        // area 5 leave both peaceZone and burnZone set. Other skill ids are ignored.
        switch (mark.skillId)
        {
        case MiniMapData::kPeaceZoneSkill:
            entry->peaceZone = true;
            break;
        case MiniMapData::kNoItemSearchSkill:
            entry->noItemSearchZone = true;
            break;
        case MiniMapData::kBurnSkill:
            entry->burnZone = true;
            break;
        case MiniMapData::kOctagonSkill:
            entry->octagon = true;
            break;
        default:
            break;
        }
    }
}

void GameContext::EnableMinimapAzael(const engine::OrderedMap<int64_t, int32_t>& corpseToArea)
{
    for (const auto& [corpse, area] : corpseToArea)
    {
        MiniMapData* entry = MutableFieldData(area);
        if (entry == nullptr)
            continue;
        // The list is not emptied before the loop, so without this check a corpse sent in two
        // replies for the same area would be listed twice.
        if (std::find(entry->corpse.begin(), entry->corpse.end(), corpse) == entry->corpse.end())
            entry->corpse.push_back(corpse);
    }
}

void GameContext::EnableMinimapAzaelTeam(const engine::OrderedMap<int64_t, int32_t>& userToArea)
{
    for (const auto& [userNum, area] : userToArea)
    {
        if (MiniMapData* entry = MutableFieldData(area))
            entry->slayers.push_back(userNum);
    }
    _eventManager->UpdateFieldIcons(0.0f);
}

void GameContext::EnableMinimapSuperEye(const engine::OrderedMap<int32_t, int32_t>& monsterToArea)
{
    for (int32_t area : KnownAreas())
        MutableFieldData(area)->mob.clear();
    for (const auto& [monster, area] : monsterToArea)
    {
        if (MiniMapData* entry = MutableFieldData(area))
            entry->mob.push_back(monster);
    }
}

void GameContext::EnableMonsterObserve(const engine::OrderedMap<int32_t, int32_t>& monsterToArea,
                                       const std::vector<int32_t>& aliveList)
{
    EnableMinimapSuperEye(monsterToArea);
    _eventManager->UpdateFieldIcons(0.0f);
    // The raise above has already run its handlers when it returns, so the gray scale is applied
    // after they have seen the new monster lists.
    if (Ingame_MiniMap* miniMap = Ingame_MiniMap::Instance())
        miniMap->SetGrayScaleDeadMonster(aliveList);
}

void GameContext::ViewMonsterLocationByTeam(const engine::OrderedMap<int32_t, int32_t>& classToArea)
{
    for (int32_t area : KnownAreas())
        MutableFieldData(area)->mob_team = 0;
    // mob_team holds a single class, with 0 for none, so if classes 2 and 4 are both in area 6,
    // the one iterated last is kept.
    for (const auto& [monsterClass, area] : classToArea)
    {
        if (MiniMapData* entry = MutableFieldData(area))
            entry->mob_team = monsterClass;
    }
}

// Null switches the radar off and zeroes the counts. A map switches it on and writes just the
// areas it names: after {4: 2}, area 3 still has its former count. Both paths end in
// OnFieldUpdate, not in the icon event.
void GameContext::UseFieldRader(const engine::OrderedMap<int32_t, int32_t>* areaToCount)
{
    if (areaToCount == nullptr)
    {
        fieldInformation.UseRader(false);
        for (int32_t area : KnownAreas())
            MutableFieldData(area)->userCount = 0;
    }
    else
    {
        fieldInformation.UseRader(true);
        for (const auto& [area, count] : *areaToCount)
        {
            if (MiniMapData* entry = MutableFieldData(area))
                entry->userCount = count;
        }
    }
    _eventManager->UpdateField();
}

// Merges into the old state: an area missing from the map keeps its trailStatus, and sending NONE
// for it takes the mark away. It raises no event, which lets a caller combine it with other
// changes.
void GameContext::SetMinimapTimeTrail(const engine::OrderedMap<int32_t, M::TimeTrailStatus>* trails)
{
    if (trails == nullptr)
    {
        QeLogger::LogError("TimeTrailData is Null");
        return;
    }
    for (const auto& [area, status] : *trails)
    {
        if (MiniMapData* entry = MutableFieldData(area))
            entry->trailStatus = status;
    }
}

// With null the states stay as they were, but the icon event is still raised.
void GameContext::UpdateTimeTrail(const engine::OrderedMap<int32_t, M::TimeTrailStatus>* trails)
{
    SetMinimapTimeTrail(trails);
    _eventManager->UpdateFieldIcons(0.0f);
}

void GameContext::EnableTorso(const std::vector<int32_t>& areas)
{
    for (int32_t area : KnownAreas())
        MutableFieldData(area)->torsoPlace = false;
    for (int32_t area : areas)
    {
        if (MiniMapData* entry = MutableFieldData(area))
            entry->torsoPlace = true;
    }
}

// Adds marks without a reset, so a seekPlace from an earlier call stays set until RemoveMapskill,
// unlike torsoPlace, which EnableTorso rebuilds each time.
void GameContext::EnableMinimapHideAndSeek(const std::vector<int32_t>& areas)
{
    for (int32_t area : areas)
    {
        if (MiniMapData* entry = MutableFieldData(area))
            entry->seekPlace = true;
    }
}

void GameContext::EnabledMinimapInstalledDoll(const engine::OrderedMap<int32_t, M::InstalledDoll>& dolls)
{
    const std::string myNickname = MyNickname();
    // Without the player's name no doll can be told to be theirs.
    if (myNickname.empty())
        return;
    for (const auto& [area, doll] : dolls)
    {
        if (doll.installerNickname != myNickname)
            continue;
        if (MiniMapData* entry = MutableFieldData(area))
            entry->dolls = true;
    }
}

// Takes back marks whose enabling methods do not reset them. The corpse lists and trail states are
// left alone, and no event is raised, so icon handlers learn of the change at the next raise.
void GameContext::RemoveMapskill()
{
    for (int32_t area : KnownAreas())
    {
        MiniMapData& entry = *MutableFieldData(area);
        entry.seekPlace = false;
        entry.dolls = false;
        entry.slayers.clear();
    }
}

// Each handled type reads one field: a list counts as on when it has entries, mob_team when it is
// not 0. The names differ between the two sides: Azael reads corpse, SuperEye reads mob and
// Marionette reads dolls.
bool GameContext::IsEnableIcon(MapIconType type, const MiniMapData* data) const
{
    if (data == nullptr)
    {
        QeLogger::LogError("[GameContext.IsEnableIcon] MiniMapData is NULL!!");
        return false;
    }
    switch (type)
    {
    case MapIconType::TEAM_Monster:
        return data->mob_team != 0;
    case MapIconType::Azael:
        return !data->corpse.empty();
    case MapIconType::Azael_Team:
        return !data->slayers.empty();
    case MapIconType::PeaceZone:
        return data->peaceZone;
    case MapIconType::NoItemSearchZone:
        return data->noItemSearchZone;
    case MapIconType::BurnZone:
        return data->burnZone;
    case MapIconType::HieAndSeek:
        return data->seekPlace;
    case MapIconType::SuperEye:
        return !data->mob.empty();
    case MapIconType::TimeTrail:
        return data->trailStatus != M::TimeTrailStatus::NONE;
    case MapIconType::Torso:
        return data->torsoPlace;
    case MapIconType::Octagon:
        return data->octagon;
    case MapIconType::Marionette:
        return data->dolls;
    default:
        return false;
    }
}
