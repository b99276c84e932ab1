/*
 * Pins how times become text and when the day ends in Korea, then checks the random key makers.
 * The fixture swaps the text tables for a function that echoes key and number, so word output can
 * be compared exactly, and its fake services supply a clock the tests set by hand. Digital output
 * needs no lookup. The random test stands apart and brings its own seeded services.
 */
#include "core/QeTimer.h"

#include "core/LocalizedText.h"
#include "core/RandomGenerator.h"
#include "engine/platform/FakeServices.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

using namespace std::chrono;

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;

// Stands in for the text tables: "<key>=<number>".
class QeTimerTest : public ::testing::Test
{
protected:
    QeTimerTest()
    {
        // A lookup called without arguments would print -1, a number that no expected text
        // contains.
        LocalizedText::SetStringFormatLookup(
            [](std::string_view key, std::span<const engine::FormatArg> args)
            { return std::string(key) + "=" + std::to_string(args.empty() ? -1 : args[0].SignedValue()); });
    }
    // The lookup is static and outlives the fixture, so it is reset here to keep it out of later
    // tests.
    ~QeTimerTest() override { LocalizedText::SetStringFormatLookup(nullptr); }

    engine::ScopedFakeServices services;
};

TEST_F(QeTimerTest, DigitalClockUnits)
{
    // A unit switched off is dropped, not carried into the next one: 90 minutes without hours
    // reads 30, and 2 days 3 hours 4 minutes without days reads 03:04, not 51:04. Two digits are a
    // minimum width, as 125 days shows.
    const struct
    {
        int64_t seconds;
        bool days, hours, minutes, secs;
        const char* expected;
    } cases[] = {
        {kDay + kHour + kMinute + 1, true, true, true, true, "01:01:01:01"},
        {2 * kDay + 3 * kHour + 4 * kMinute, false, true, true, false, "03:04"},
        {59 * kMinute + 59, false, false, true, true, "59:59"},
        {125 * kDay, true, false, false, false, "125"},
        {90 * kMinute, false, false, true, false, "30"},
        {kDay + 5, true, false, false, true, "0105"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QeTimer::GetTimeToString(c.seconds, c.days, c.hours, c.minutes, c.secs, true), c.expected)
            << c.seconds;
}

TEST_F(QeTimerTest, WordUnitsGoThroughTheTextTablesJoinedBySpaces)
{
    EXPECT_EQ(QeTimer::GetTimeToString(2 * kDay + 3 * kHour + 4 * kMinute + 5, true, true, true, true, false),
              "몇일남음=2 몇시간남음=3 몇분남음=4 몇초남음=5");
    LocalizedText::SetStringFormatLookup(nullptr);
    EXPECT_EQ(QeTimer::GetTimeToString(kHour, false, true, true, false, false), "몇시간남음 몇분남음")
        << "without the text tables a lookup answers its key";
}

TEST_F(QeTimerTest, TwoLargestUnits)
{
    EXPECT_EQ(QeTimer::GetTimeToString_AutoUseTwoUnit(kDay + kHour + kMinute + 1, true), "01:01");
    EXPECT_EQ(QeTimer::GetTimeToString_AutoUseTwoUnit(59 * kMinute + 59, true), "59:59");
    EXPECT_EQ(QeTimer::GetTimeToString_AutoUseTwoUnit(kHour, true), "01:00");
    // Below one hour the pair is minutes and seconds, and zero still prints both fields.
    EXPECT_EQ(QeTimer::GetTimeToString_AutoUseTwoUnit(0, true), "00:00");
    EXPECT_EQ(QeTimer::GetTimeToString_AutoUseTwoUnit(61.9, true), "01:01") << "fractions are cut";
    EXPECT_EQ(QeTimer::GetTimeToString_AutoUseTwoUnit(milliseconds(3 * kHour * 1000 + 999), true), "03:00");
    EXPECT_EQ(QeTimer::GetTimeToString_AutoUseTwoUnit(2 * kDay + 5 * kHour, false),
              "몇일남음=2 몇시간남음=5");
}

TEST_F(QeTimerTest, ExpiryAndElapsedTimeFollowTheWallClock)
{
    const auto now = services.WallClock().UtcNow();
    EXPECT_EQ(QeTimer::GetExpiredTimeToString(now + hours(2) + minutes(3), false, true, true, false, true),
              "02:03");
    // The exact moment of expiry already counts as expired and gives empty text, not 00:00.
    EXPECT_EQ(QeTimer::GetExpiredTimeToString(now, false, true, true, false, true), "");
    EXPECT_EQ(QeTimer::GetExpiredTimeToString(now - seconds(1), false, true, true, false, true), "");
    EXPECT_EQ(QeTimer::GetElapsedTime(now - minutes(5)), minutes(5));
}

TEST_F(QeTimerTest, MidnightInKoreaIsFifteenHundredUtc)
{
    // Korea is nine hours ahead of UTC, so its midnight falls at 15:00 UTC.
    const sys_days day = year(2024) / 12 / 31;
    services.WallClock().SetUtcNow(day + hours(14) + minutes(59) + seconds(59));
    EXPECT_EQ(QeTimer::GetMidnightInKst(), day + hours(15));
    EXPECT_EQ(QeTimer::GetRemainingTimeUntilMidnightInKst(), seconds(1));
    // Exactly at midnight the next one is meant, so the remaining time jumps from one second to 24
    // hours and does not reach zero here.
    services.WallClock().SetUtcNow(day + hours(15));
    EXPECT_EQ(QeTimer::GetMidnightInKst(), sys_days(year(2025) / 1 / 1) + hours(15));
    EXPECT_EQ(QeTimer::GetRemainingTimeUntilMidnightInKst(), hours(24));
}

TEST(RandomGeneratorTest, KeysDrawFromTheirAlphabets)
{
    engine::ScopedFakeServices services(7);
    const std::string key = RandomGenerator::MakeRandomKey(4000);
    ASSERT_EQ(key.size(), 4000u);
    const std::set<char> seen(key.begin(), key.end());
    // 26 capitals, 26 small letters and 10 digits make 62.
    EXPECT_EQ(seen.size(), 62u) << "every letter and digit turns up in a long key";
    for (char c : key)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;

    const std::string digits = RandomGenerator::MakeRandomNumberKey(500);
    ASSERT_EQ(digits.size(), 500u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(RandomGenerator::MakeRandomKey(0), "");
    EXPECT_EQ(RandomGenerator::MakeRandomNumberKey(-3), "");

    // Seeding again with 7 restarts the sequence, whatever was drawn in between.
    engine::ScopedFakeServices same(7);
    EXPECT_EQ(RandomGenerator::MakeRandomKey(4000), key) << "the game random source is seeded";
}

} // namespace
