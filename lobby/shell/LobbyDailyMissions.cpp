/*
 * Passes the day's results on to the mission marks. Each update makes sure the marks have been
 * collected, then finds the first one of the wanted kind and sets its state.
 */
#include "lobby/shell/LobbyDailyMissions.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"

void LobbyDailyMissions::Awake()
{
    FindEntries();
}

void LobbyDailyMissions::FindEntries()
{
    if (_isFound)
        return;
    _isFound = true;
    // A list that is already filled is kept as it is, with no search of the children.
    if (!entries.empty())
        return;
    for (LobbyDailyMissionEntry* entry : Owner()->GetComponentsInChildren<LobbyDailyMissionEntry>(true))
        entries.emplace_back(entry);
}

void LobbyDailyMissions::UpdateView(bool isTodayWin, bool isTodayHighRank)
{
    // Each kind is looked up on its own, so a row without marks logs three errors per call.
    UpdateByType(DailyMissionType::TodayWin, isTodayWin);
    UpdateByType(DailyMissionType::TodayHighRank, isTodayHighRank);
    UpdateByType(DailyMissionType::TodayFirstLogin, true);
}

void LobbyDailyMissions::UpdateByType(DailyMissionType missionType, bool isClear)
{
    FindEntries();
    for (const auto& ref : entries)
        if (LobbyDailyMissionEntry* entry = ref.Get(); entry != nullptr && entry->missionType == missionType)
        {
            entry->SetClear(isClear);
            // Stops at the first match; a second mark of the same kind keeps its old state.
            return;
        }
    QeLogger::LogError("[LobbyDailyMission.UpdateByType] entry is null");
}
