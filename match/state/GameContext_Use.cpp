/*
 * Appends each user number to the list of its area, then raises the icon event.
 */
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"

void GameContext::EnableMinimapAzaelTeam(const engine::OrderedMap<int64_t, int32_t>& userToArea)
{
    for (const auto& [userNum, area] : userToArea)
        _slayersByArea[area].push_back(userNum);
    _eventManager->UpdateFieldIcons(0.0f);
}
