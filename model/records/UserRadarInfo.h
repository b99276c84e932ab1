#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/League.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// A player's play averages for the radar chart, for one season, mode, character class and
// league. League NONE with class 0 is the player's overall average.
struct UserRadarInfo
{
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
    std::string getMasteryRank;
};
VH_JSON_RECORD(UserRadarInfo, (seasonNum, "snm"), (userNum, "unm"), (battleMode, "bmd"), (characterClass, "chc"),
               (league, "leg"), (playCount, "pcnt"), (avgLevel, "alv"), (avgMobKillCount, "amkc"),
               (avgPlayerDamage, "apd"), (avgPlaySec, "aps"), (avgMastery, "ama"), (getMasteryRank, "grd"))
VH_JSON_RECORD_EXTERN(UserRadarInfo)

} // namespace Varnholt::Model
