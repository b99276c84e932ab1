#pragma once

#include "engine/core/Result.h"
#include "engine/json/Instant.h"
#include "engine/json/JsonFwd.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json
{

// The instant as milliseconds since 1970-01-01 00:00 UTC: an integer when it is a whole number of
// milliseconds, otherwise a number with the fraction.
Value ToEpochMillisecondsValue(Instant instant);

// Reads a date text. Accepted forms:
//   "2024-03-05", "2024-03-05T14:30", "2024-03-05T14:30:15", "2024-03-05T14:30:15.1234567"
//   (the "T" may be a blank and "-" may be "/"), each optionally followed by "Z", "+09:00",
//   "+0900" or "+09"; and "5 March, 2024" (English month name, any case).
// A text with a zone names that instant; a text without one is local time in the process's zone
// (the TZ setting). Anything else, or an impossible date such as "2024-02-30", is an Error.
[[nodiscard]] Result<Instant> ParseDateText(std::string_view text);

// "2024-03-05T05:30:15Z" in UTC; a fraction of a second, when present, follows the seconds with its
// trailing zeros removed ("...:15.25Z").
std::string FormatDateText(Instant instant);

} // namespace engine::json
