/*
 * Holds the points, play counts, dates and outcome flags of a promotion series as plain JSON data.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/League.h"

#include <cstdint>
#include <optional>

namespace Varnholt::Model
{

// The player's current league promotion series.
struct UpgradeLeagueInfo
{
    int64_t userNum = 0;
    League league = League::NONE;
    bool win = false;
    int32_t gainPointFirst = 0;
    int32_t gainPointSecond = 0;
    int32_t gainPointThird = 0;
    int32_t playCount = 0;
    int32_t afterPlayCount = 0;
    // Both dates may be absent, so test them before dereferencing.
    std::optional<engine::json::Instant> startDtm;
    std::optional<engine::json::Instant> endDtm;
    // Stored under its own key, "tgp", and not summed from the three gains above; changing one of
    // those leaves this total as it was.
    int32_t getTotalGainPoint = 0;
    bool isEndUpgradeLeague = false;
    bool isSuccessUpgrade = false;
};
VH_JSON_RECORD(UpgradeLeagueInfo, (userNum, "unm"), (league, "lea"), (win, "wn"), (gainPointFirst, "gpf"),
               (gainPointSecond, "gps"), (gainPointThird, "gpt"), (playCount, "pc"), (afterPlayCount, "apc"),
               (startDtm, "sdtm"), (endDtm, "edtm"), (getTotalGainPoint, "tgp"), (isEndUpgradeLeague, "eupg"),
               (isSuccessUpgrade, "supg"))
VH_JSON_RECORD_EXTERN(UpgradeLeagueInfo)

} // namespace Varnholt::Model
