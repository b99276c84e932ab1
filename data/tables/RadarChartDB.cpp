/*
 * Answers chart ranges by league and name, and action scores by navigator type, each with a scan
 * from the front. NavigationDB folds its rows into one score per type while it is constructed, so
 * later changes to navigation do not reach GetActionScore.
 */
#include "data/tables/RadarChartDB.h"

#include "engine/json/Record.h"
#include "data/tables/GameTable.h"

#include <algorithm>

const UserRadarData* RadarChartDB::GetData(Varnholt::Model::League league, std::string_view name) const
{
    return GameTable::FindFirst(radarMinMax, [league, name](const UserRadarData& row)
                                { return row.league == league && row.name == name; });
}

NavigationDB::NavigationDB(Model model) : navigation(std::move(model.navigation))
{
    for (const ActionScoreData& row : navigation)
    {
        auto same = std::find_if(_scores.begin(), _scores.end(),
                                 [&row](const auto& entry) { return entry.first == row.navigatorType; });
        // Rows (1, 10) and (1, 30) leave the single pair (1, 30), in the place the first one took.
        if (same != _scores.end())
            same->second = row.actionScore;
        else
            _scores.emplace_back(row.navigatorType, row.actionScore);
    }
}

int32_t NavigationDB::GetActionScore(int32_t navigatorType) const
{
    for (const auto& [type, score] : _scores)
    {
        if (type == navigatorType)
            return score;
    }
    // A stored score may be 0 too, so callers cannot tell it from a missing type.
    return 0;
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(UserRadarData)
VH_JSON_RECORD_INSTANTIATE(RadarChartDB::Model)
VH_JSON_RECORD_INSTANTIATE(ActionScoreData)
VH_JSON_RECORD_INSTANTIATE(NavigationDB::Model)
