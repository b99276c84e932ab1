#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/League.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The range of one statistics-chart axis in one league; `name` is the chart category's member name
// (Level, Mastery, AliveTime, Damage, KillMob).
struct UserRadarData
{
    std::string name;
    Varnholt::Model::League league = Varnholt::Model::League::NONE;
    int32_t min = 0;
    int32_t max = 0;

    // The axis' top: `max` less 55 for "Mastery", `max` for every other axis.
    int32_t GetMax() const { return name == "Mastery" ? max - 55 : max; }
};
VH_JSON_RECORD(UserRadarData, (name, "nm"), (league, "leg"), (min, "mn"), (max, "mx"))
VH_JSON_RECORD_EXTERN(UserRadarData)

// The statistics chart's axis ranges ("radarMinMax"), in the order received. Read-only once built;
// main thread only.
class RadarChartDB
{
public:
    struct Model
    {
        std::vector<UserRadarData> radarMinMax;
        VH_JSON_FRIEND_RECORD(Model, (radarMinMax))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<UserRadarData> radarMinMax;

    RadarChartDB() = default;
    explicit RadarChartDB(Model model) : radarMinMax(std::move(model.radarMinMax)) {}

    // The first range of the league whose name is the text exactly; null without one.
    const UserRadarData* GetData(Varnholt::Model::League league, std::string_view name) const;
};

// A navigator type's action score.
struct ActionScoreData
{
    int32_t navigatorType = 0;
    int32_t actionScore = 0;
};
VH_JSON_RECORD(ActionScoreData, (navigatorType, "cod"), (actionScore, "asr"))
VH_JSON_RECORD_EXTERN(ActionScoreData)

// The navigation action scores. No load job fills it and no screen reads it; it is kept with its
// payload model for the day a server sends it. A later row of a type replaces the earlier score.
class NavigationDB
{
public:
    struct Model
    {
        std::vector<ActionScoreData> navigation;
        VH_JSON_FRIEND_RECORD(Model, (navigation))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<ActionScoreData> navigation;

    NavigationDB() = default;
    explicit NavigationDB(Model model);

    // The score of the type; 0 for a type without a row.
    int32_t GetActionScore(int32_t navigatorType) const;

private:
    std::vector<std::pair<int32_t, int32_t>> _scores;
};
