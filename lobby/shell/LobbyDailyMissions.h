#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "lobby/shell/LobbyDailyMissionEntry.h"

#include <vector>

// The row of daily-mission marks (today's win, today's high rank, today's first login). The marks
// are the row's LobbyDailyMissionEntry components below it, in tree order, unless the layout
// gives the list. Nothing in the lobby shows the row yet. Main thread only.
class LobbyDailyMissions : public engine::Component
{
public:
    // Today's win and high rank as told; the first login of the day is always done.
    void UpdateView(bool isTodayWin, bool isTodayHighRank);
    // The first mark of that kind; without one the fault is logged.
    void UpdateByType(DailyMissionType missionType, bool isClear);

    std::vector<engine::Ref<LobbyDailyMissionEntry>> entries;

protected:
    void Awake() override;

private:
    void FindEntries();

    bool _isFound = false;
};
