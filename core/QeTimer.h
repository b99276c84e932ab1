#pragma once

#include "engine/json/Instant.h"
#include "engine/platform/WallClock.h"

#include <chrono>
#include <cstdint>
#include <string>

// Remaining-time and duration texts, and the daily reset time of Korea Standard Time.
//
// A duration is split into days, hours (0 to 23), minutes (0 to 59) and seconds (0 to 59). As a
// digital clock each unit has at least two digits and units are joined by ":"; otherwise each unit
// is its localised word ("몇일남음", "몇시간남음", "몇분남음", "몇초남음" with the number as argument) and
// units are joined by one space. "Now" is the wall clock of the platform services. Main thread only
// (the unit words come from the text tables).
class QeTimer
{
public:
    // The chosen units in the order days, hours, minutes, seconds. Units left out are dropped, not
    // carried: two days and three hours shown as hours and minutes read "3" hours.
    static std::string GetTimeToString(int64_t seconds, bool includeDays, bool includeHours,
                                       bool includeMinutes, bool includeSeconds, bool isElectronicClock);

    // The two largest meaningful units: days and hours from one day on, minutes and seconds below
    // one hour, else hours and minutes. Fractions of a second are cut toward zero.
    static std::string GetTimeToString_AutoUseTwoUnit(int32_t seconds, bool isElectronicClock);
    static std::string GetTimeToString_AutoUseTwoUnit(int64_t seconds, bool isElectronicClock);
    static std::string GetTimeToString_AutoUseTwoUnit(double seconds, bool isElectronicClock);
    static std::string GetTimeToString_AutoUseTwoUnit(std::chrono::system_clock::duration span,
                                                      bool isElectronicClock);

    // The time left until expireTime as GetTimeToString writes it, or the empty text when the time
    // has come or passed.
    static std::string GetExpiredTimeToString(engine::json::Instant expireTime, bool includeDays,
                                              bool includeHours, bool includeMinutes, bool includeSeconds,
                                              bool isElectronicClock);

    // The next midnight in Korea (UTC+9): 15:00 UTC today before 15:00 UTC, else 15:00 UTC tomorrow.
    static engine::UtcTime GetMidnightInKst();
    static std::chrono::system_clock::duration GetRemainingTimeUntilMidnightInKst();
    // Now minus createTime (negative when createTime lies ahead).
    static std::chrono::system_clock::duration GetElapsedTime(engine::json::Instant createTime);
};
