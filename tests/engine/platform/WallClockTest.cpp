#include "engine/platform/WallClock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>

namespace engine
{
namespace
{

using namespace std::chrono;

TEST(WallClockTest, FixedZonesShiftTheLocalTime)
{
    FakeWallClock clock(sys_days(year(2024) / 2 / 29) + hours(20), TimeZone::FixedOffset(hours(9)));
    LocalTime local = clock.LocalNow();
    auto day = floor<days>(local);
    EXPECT_EQ(year_month_day(day), year(2024) / 3 / 1) << "20:00 UTC is the next morning in UTC+9";
    EXPECT_EQ(hh_mm_ss(local - day).hours(), hours(5));
    EXPECT_EQ(weekday(day), Friday);

    clock.SetZone(TimeZone::FixedOffset(-minutes(210)));
    EXPECT_EQ(clock.Zone().Name(), "UTC-03:30");
    EXPECT_EQ(clock.LocalNow() - LocalTime(clock.UtcNow().time_since_epoch()), -minutes(210));
    EXPECT_EQ(TimeZone::Utc().Name(), "UTC");
    EXPECT_EQ(TimeZone::FixedOffset(hours(9)).Name(), "UTC+09:00");
}

TEST(WallClockTest, TheFakeMovesOnlyWhenTold)
{
    FakeWallClock clock;
    EXPECT_EQ(clock.UtcNow(), sys_days(year(2024) / 1 / 1));
    clock.Advance(seconds(90));
    EXPECT_EQ(clock.UtcNow(), sys_days(year(2024) / 1 / 1) + seconds(90));
    clock.SetUtcNow(sys_days(year(2030) / 6 / 1));
    // Readable from a worker while the main thread holds it.
    UtcTime seen;
    std::thread([&] { seen = clock.UtcNow(); }).join();
    EXPECT_EQ(seen, sys_days(year(2030) / 6 / 1));
}

TEST(WallClockTest, TheMachineZoneFollowsTheTimeZoneDatabase)
{
    const char* previous = std::getenv("TZ");
    std::string saved = previous ? previous : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    TimeZone zone = TimeZone::SystemLocal();
    seconds winter = zone.OffsetAt(sys_days(year(2024) / 1 / 15));
    seconds summer = zone.OffsetAt(sys_days(year(2024) / 7 / 15));
    if (previous)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    if (winter == seconds(0) && summer == seconds(0))
        GTEST_SKIP() << "no time zone database on this machine";
    EXPECT_EQ(winter, hours(1));
    EXPECT_EQ(summer, hours(2));
    EXPECT_EQ(zone.Name(), "local");

    SystemWallClock system(TimeZone::Utc());
    EXPECT_LE(abs(duration_cast<seconds>(system.UtcNow() - system_clock::now()).count()), 5);
}

} // namespace
} // namespace engine
