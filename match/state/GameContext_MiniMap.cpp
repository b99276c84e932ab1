#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"

void GameContext::UpdateEverythingLocations(const Varnholt::Model::EverythingLocation& locations)
{
    // Each kind answers for itself: a kind the answer leaves out keeps what the map showed.
    if (locations.publicLocation)
        _miniMap.publicLocation = *locations.publicLocation;
    if (!locations.corpseLocation.Empty())
        _miniMap.corpseLocation = locations.corpseLocation;
    if (!locations.monsterLocation.Empty())
        _miniMap.monsterLocation = locations.monsterLocation;
    if (locations.enemyInformations)
        _miniMap.aiLocations = *locations.enemyInformations;
    if (!locations.fieldTypeAndTimeTrailStatus.Empty())
        _miniMap.timeTrails = locations.fieldTypeAndTimeTrailStatus;
    if (!locations.fieldTypeAndCharacterCount.Empty())
        _miniMap.characterCounts = locations.fieldTypeAndCharacterCount;
    if (!locations.monsterClassAndFieldType.Empty())
        _miniMap.monsterClassAndFieldType = locations.monsterClassAndFieldType;
    if (locations.artisticMaterial)
        _miniMap.artisticMaterial = *locations.artisticMaterial;
    if (locations.hideAndSeekPlaces)
        _miniMap.hideAndSeekPlaces = *locations.hideAndSeekPlaces;
    if (!locations.installedDoll.Empty())
        _miniMap.installedDoll = locations.installedDoll;
    if (!locations.installedRobots.Empty())
        _miniMap.installedRobots = locations.installedRobots;
    _eventManager->UpdateFieldIcons(0.0f);
}

void GameContext::UseFieldRader(const engine::OrderedMap<int32_t, int32_t>& areaToCount)
{
    _isRaderOn = true;
    _raderCounts = areaToCount;
    _eventManager->UpdateField();
}
