/*
 * Checks the conversions between date text, epoch milliseconds and Instant, in both directions.
 * Parsing is compared as whole milliseconds, formatting as exact text, and the last test covers
 * what happens at the ends of the range an Instant can hold.
 */
#include "support/ScopedZone.h"
#include "engine/json/Dates.h"
#include "engine/json/Json.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

using engine::json::FormatDateText;
using engine::json::FromEpochMilliseconds;
using engine::json::Instant;
using engine::json::ParseDateText;

using vhtest::ScopedZone;

TEST(DateText, ParsesTheAcceptedFormsToInstants)
{
    // The rows without an offset are read as local time, so their expected values hold only while
    // this zone is set.
    ScopedZone zone("Asia/Seoul");
    struct Case
    {
        const char* text;
        int64_t epochMilliseconds;
    };
    // Rows with an offset name the same moment in several ways: 23:30:15 at +09:00 is 14:30:15Z. A
    // bare date is local midnight, so 6 March in Seoul is 15:00Z on 5 March, 1709650800000.
    const Case cases[] = {
        {"2024-03-05T14:30:15Z", 1709649015000},
        {"2024-03-05T14:30:15.5Z", 1709649015500},
        {"2024-03-05T14:30:15.1234567Z", 1709649015123},
        {"2024-03-05T23:30:15+09:00", 1709649015000},
        {"2024-03-05T23:30:15+0900", 1709649015000},
        {"2024-03-05T05:30:15-09", 1709649015000},
        {"2024-03-05 14:30:15Z", 1709649015000},
        {"2024/03/05T14:30Z", 1709649000000},
        // No zone: local time, here UTC+9.
        {"2024-03-05T23:30:15", 1709649015000},
        {"2024-03-06", 1709650800000},
        {"6 March, 2024", 1709650800000},
        {"6 MARCH, 2024", 1709650800000},
        {"1970-01-01T08:59:59", -1000},
        {"2024-02-29T00:00:00Z", 1709164800000},
    };
    for (const auto& c : cases)
    {
        auto parsed = ParseDateText(c.text);
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.ErrorMessage();
        // An Instant is finer than a millisecond; flooring cuts .1234567 to 123.
        EXPECT_EQ(std::chrono::floor<std::chrono::milliseconds>(parsed->time_since_epoch()).count(),
                  c.epochMilliseconds)
            << c.text;
    }
}

TEST(DateText, RejectsMalformedAndImpossibleDates)
{
    // Some of these have the right shape but name no real day, such as 2023-02-29. Others mix
    // separators, lack digits or give an offset out of range, such as +15:00.
    for (const char* text :
         {"", "2024", "2024-3-5", "2024-02-30", "2023-02-29", "2024-13-01", "2024-03-05T25:00",
          "2024-03-05T14:60", "2024-03-05T14:30:15.", "2024-03-05T14:30:15X", "2024-03-05-03", "2024-03/05",
          "32 March, 2024", "5 Marchy, 2024", "yesterday", "2024-03-05T14:30+15:00"})
    {
        auto parsed = ParseDateText(text);
        EXPECT_FALSE(parsed) << text;
    }
}

TEST(DateText, FormatsUtcWithTrimmedFraction)
{
    EXPECT_EQ(FormatDateText(FromEpochMilliseconds(1709649015000)), "2024-03-05T14:30:15Z");
    EXPECT_EQ(FormatDateText(FromEpochMilliseconds(1709649015250)), "2024-03-05T14:30:15.25Z");
    // One millisecond before the epoch belongs to the last second of 1969, so the seconds must be
    // rounded down, not towards zero.
    EXPECT_EQ(FormatDateText(FromEpochMilliseconds(-1)), "1969-12-31T23:59:59.999Z");
    Instant instant = FromEpochMilliseconds(1709649015250) + std::chrono::nanoseconds(7);
    EXPECT_EQ(FormatDateText(instant), "2024-03-05T14:30:15.250000007Z");
    EXPECT_EQ(ParseDateText(FormatDateText(instant)).Value(), instant);
}

TEST(MillisecondDate, RoundTripsAndClampsBeyondTheInstantRange)
{
    EXPECT_EQ(engine::json::ToEpochMillisecondsValue(FromEpochMilliseconds(1700000000123)).get<int64_t>(),
              1700000000123);
    // The limit is a signed 64-bit count of nanoseconds, 9223372036854775807, cut to whole
    // milliseconds. Earlier or later input is clamped to it instead of overflowing.
    EXPECT_EQ(engine::json::ToEpochMillisecondsValue(FromEpochMilliseconds(-62135596800000)).dump(),
              "-9223372036854");
    EXPECT_EQ(engine::json::ToEpochMillisecondsValue(FromEpochMilliseconds(INT64_MAX)).dump(),
              "9223372036854");
    // A part below one millisecond is kept by writing a floating-point number.
    Instant fraction = FromEpochMilliseconds(5) + std::chrono::microseconds(250);
    EXPECT_DOUBLE_EQ(engine::json::ToEpochMillisecondsValue(fraction).get<double>(), 5.25);
    // Year 9999, a common "never expires" value, lands on the last representable instant.
    EXPECT_EQ(FromEpochMilliseconds(253402300799999), FromEpochMilliseconds(9223372036854));
    EXPECT_EQ(FromEpochMilliseconds(INT64_MIN), FromEpochMilliseconds(-9223372036854));
    EXPECT_EQ(ParseDateText("9999-12-31T23:59:59Z").Value(), FromEpochMilliseconds(9223372036854));
}
