#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/League.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// A player's play averages for the radar chart, for one season, mode, character class and
// league. League NONE with class 0 is the player's overall average.
struct UserRadarInfo
{
    // The chart's axes in drawing order; Count is the number of axes.
    VH_NESTED_ENUM(ChartCategory, int32_t, Level = 0, Mastery = 1, AliveTime = 2, Damage = 3, KillMob = 4,
                   Count = 5)

    int32_t seasonNum = 0;
    int64_t userNum = 0;
    int32_t battleMode = 0;
    int32_t characterClass = 0;
    League league = League::NONE;
    int32_t playCount = 0;
    float avgLevel = 0.0f;
    float avgMobKillCount = 0.0f;
    float avgPlayerDamage = 0.0f;
    float avgPlaySec = 0.0f;
    float avgMastery = 0.0f;
    // A record made here, or read without a grade, is graded "F".
    std::string getMasteryRank = "F";

    // The raw value of an axis, each average cut toward zero; mastery counts from 55 (the grade
    // table's floor), so it is less 55. Any other category is 0.
    [[nodiscard]] int32_t GetValue(ChartCategory category) const;
    // The grade as shown: "NONE" becomes (and is stored as) "F"; each "_PLUS" reads "+".
    std::string GetMasteryRank();
};
VH_JSON_RECORD(UserRadarInfo, (seasonNum, "snm"), (userNum, "unm"), (battleMode, "bmd"),
               (characterClass, "chc"), (league, "leg"), (playCount, "pcnt"), (avgLevel, "alv"),
               (avgMobKillCount, "amkc"), (avgPlayerDamage, "apd"), (avgPlaySec, "aps"), (avgMastery, "ama"),
               (getMasteryRank, "grd"))
VH_JSON_RECORD_EXTERN(UserRadarInfo)

} // namespace Varnholt::Model
