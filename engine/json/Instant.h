#pragma once

#include <chrono>
#include <cstdint>

namespace engine::json
{

// A point in time, independent of any zone. Records keep instants; display code turns them into
// local time with the zone it is given.
using Instant = std::chrono::system_clock::time_point;

// Instants hold nanoseconds, so they span roughly the years 1678 to 2261. Wire values beyond that
// (servers use year 9999 as "never") are clamped to the nearest end instead of failing the record;
// the ends are whole milliseconds (+/-9223372036854 ms), so a clamped date is written back as an
// integer.
Instant FromEpochMilliseconds(int64_t milliseconds);

} // namespace engine::json
