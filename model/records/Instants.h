#pragma once

#include "engine/json/Instant.h"

#include <chrono>
#include <limits>

namespace Varnholt::Model
{

// Date arithmetic on wire dates. The reader clamps a date far out ("never") to the ends of the
// clock, so a sum or difference with such a date would overflow; these saturate instead.

inline engine::json::Instant::duration SaturatingDifference(engine::json::Instant later,
                                                            engine::json::Instant earlier)
{
    using Rep = engine::json::Instant::rep;
    Rep result = 0;
    if (__builtin_sub_overflow(later.time_since_epoch().count(), earlier.time_since_epoch().count(), &result))
        result = later > earlier ? std::numeric_limits<Rep>::max() : std::numeric_limits<Rep>::min();
    return engine::json::Instant::duration(result);
}

template <typename Rep, typename Period>
engine::json::Instant SaturatingAdd(engine::json::Instant instant, std::chrono::duration<Rep, Period> step)
{
    using Duration = engine::json::Instant::duration;
    using Count = Duration::rep;
    constexpr Count kMax = std::numeric_limits<Count>::max();
    constexpr Count kMin = std::numeric_limits<Count>::min();
    // The step in the clock's unit, saturated, then the sum, saturated.
    const long double exact = static_cast<long double>(step.count()) * Period::num * Duration::period::den /
                              (static_cast<long double>(Period::den) * Duration::period::num);
    const Count ticks = exact >= static_cast<long double>(kMax)   ? kMax
                        : exact <= static_cast<long double>(kMin) ? kMin
                                                                  : static_cast<Count>(exact);
    Count sum = 0;
    if (__builtin_add_overflow(instant.time_since_epoch().count(), ticks, &sum))
        sum = ticks > 0 ? kMax : kMin;
    return engine::json::Instant(Duration(sum));
}

} // namespace Varnholt::Model
