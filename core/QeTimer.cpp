/*
 * Turns second counts and time spans into display text and derives the next Korean midnight from
 * the UTC wall clock. Split cuts a count into four parts, UnitText writes one part, and the public
 * functions choose which parts appear. The two-unit overloads reduce their input to whole 64-bit
 * seconds and share one implementation.
 */
#include "core/QeTimer.h"

#include "core/LocalizedText.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cmath>

namespace
{

enum class Unit
{
    Days,
    Hours,
    Minutes,
    Seconds,
};

// In clock mode the unit itself is not written, so a reader can tell units apart by position
// alone; 5 gives "05" for any unit.
std::string UnitText(Unit unit, int64_t value, bool isElectronicClock)
{
    if (isElectronicClock)
    {
        return engine::FormatValue(value, "00");
    }
    switch (unit)
    {
    case Unit::Days:
        return LocalizedText::StringFormat("몇일남음", value);
    case Unit::Hours:
        return LocalizedText::StringFormat("몇시간남음", value);
    case Unit::Minutes:
        return LocalizedText::StringFormat("몇분남음", value);
    case Unit::Seconds:
        return LocalizedText::StringFormat("몇초남음", value);
    }
    // Reached only by a value outside the enum; it gives the function a result on every path.
    return std::string();
}

struct Parts
{
    int64_t days;
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
};

// The components of a time span: each is cut toward zero, so a negative span has negative parts.
Parts Split(int64_t seconds)
{
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds: 93784 / 3600 is 26, and 26
    // % 24 leaves 2. A span of -90 seconds gives -1 minute and -30 seconds.
    return {seconds / 86400, (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60};
}

std::string Join(Unit first, int64_t firstValue, Unit second, int64_t secondValue, bool isElectronicClock)
{
    return UnitText(first, firstValue, isElectronicClock) + (isElectronicClock ? ":" : " ") +
           UnitText(second, secondValue, isElectronicClock);
}

int64_t WholeSeconds(std::chrono::system_clock::duration span)
{
    // The cast drops the fraction toward zero, so 1.9 seconds count as 1.
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

} // namespace

std::string QeTimer::GetTimeToString(int64_t seconds, bool includeDays, bool includeHours,
                                     bool includeMinutes, bool includeSeconds, bool isElectronicClock)
{
    const Parts parts = Split(seconds);
    const std::string separator = isElectronicClock ? ":" : " ";
    std::string text;
    if (includeDays)
    {
        text += UnitText(Unit::Days, parts.days, isElectronicClock);
    }
    if (includeHours)
    {
        if (includeDays)
        {
            text += separator;
        }
        text += UnitText(Unit::Hours, parts.hours, isElectronicClock);
    }
    if (includeMinutes)
    {
        if (includeHours)
        {
            text += separator;
        }
        text += UnitText(Unit::Minutes, parts.minutes, isElectronicClock);
    }
    if (includeSeconds)
    {
        if (includeMinutes)
        {
            text += separator;
        }
        text += UnitText(Unit::Seconds, parts.seconds, isElectronicClock);
    }
    return text;
}

std::string QeTimer::GetTimeToString_AutoUseTwoUnit(int64_t seconds, bool isElectronicClock)
{
    const Parts parts = Split(seconds);
    if (parts.days >= 1)
    {
        return Join(Unit::Days, parts.days, Unit::Hours, parts.hours, isElectronicClock);
    }
    // 3599 gives 59 minutes and 59 seconds, while 3600 falls through to 1 hour and 0 minutes.
    if (seconds < 3600)
    {
        return Join(Unit::Minutes, parts.minutes, Unit::Seconds, parts.seconds, isElectronicClock);
    }
    return Join(Unit::Hours, parts.hours, Unit::Minutes, parts.minutes, isElectronicClock);
}

std::string QeTimer::GetTimeToString_AutoUseTwoUnit(int32_t seconds, bool isElectronicClock)
{
    return GetTimeToString_AutoUseTwoUnit(static_cast<int64_t>(seconds), isElectronicClock);
}

std::string QeTimer::GetTimeToString_AutoUseTwoUnit(double seconds, bool isElectronicClock)
{
    // NaN reads as no time; values beyond the 64-bit range are held at its ends.
    double whole = std::isnan(seconds) ? 0.0 : std::trunc(seconds);
    // Converting a double outside the int64_t range is undefined behaviour, so the bounds lie just
    // inside the limit of about 9.22e18. NaN has to be replaced before this step, as the clamp
    // would not remove it.
    whole = std::clamp(whole, -9.2e18, 9.2e18);
    return GetTimeToString_AutoUseTwoUnit(static_cast<int64_t>(whole), isElectronicClock);
}

std::string QeTimer::GetTimeToString_AutoUseTwoUnit(std::chrono::system_clock::duration span,
                                                    bool isElectronicClock)
{
    return GetTimeToString_AutoUseTwoUnit(WholeSeconds(span), isElectronicClock);
}

std::string QeTimer::GetExpiredTimeToString(engine::json::Instant expireTime, bool includeDays,
                                            bool includeHours, bool includeMinutes, bool includeSeconds,
                                            bool isElectronicClock)
{
    const auto left = expireTime - engine::Services::WallClock()->UtcNow();
    // The test uses the full precision of the span, before it is cut to seconds: with half a
    // second left a text is still written, showing zero.
    if (left <= std::chrono::system_clock::duration::zero())
    {
        return std::string();
    }
    return GetTimeToString(WholeSeconds(left), includeDays, includeHours, includeMinutes, includeSeconds,
                           isElectronicClock);
}

engine::UtcTime QeTimer::GetMidnightInKst()
{
    using namespace std::chrono;
    const engine::UtcTime now = engine::Services::WallClock()->UtcNow();
    sys_days day = floor<days>(now);
    // Korean midnight falls at 15:00 UTC, because 24 minus 9 is 15. The comparison includes
    // equality so that the result lies after `now`: 14:59 UTC gives a midnight one minute ahead,
    // and exactly 15:00 UTC gives one 24 hours ahead.
    if (now - day >= hours(15))
    {
        day += days(1);
    }
    return engine::UtcTime(day) + hours(15);
}

std::chrono::system_clock::duration QeTimer::GetRemainingTimeUntilMidnightInKst()
{
    // At 20:00 UTC, which is 05:00 in Korea, about 19 hours remain.
    return GetMidnightInKst() - engine::Services::WallClock()->UtcNow();
}

std::chrono::system_clock::duration QeTimer::GetElapsedTime(engine::json::Instant createTime)
{
    return engine::Services::WallClock()->UtcNow() - createTime;
}
