/*
 * Works out zone offsets and names, and implements the real, following and fake calendar clocks. A
 * TimeZone either holds a fixed offset or asks the system for each instant. Clocks whose zone can
 * change guard it with a mutex, while the fake clock keeps its time as an atomic tick count.
 */
#include "engine/platform/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine
{

TimeZone TimeZone::Utc()
{
    return TimeZone(Kind::Fixed, std::chrono::minutes(0));
}

TimeZone TimeZone::FixedOffset(std::chrono::minutes offset)
{
    return TimeZone(Kind::Fixed, offset);
}

TimeZone TimeZone::SystemLocal()
{
    return TimeZone(Kind::SystemLocal, std::chrono::minutes(0));
}

std::chrono::seconds TimeZone::OffsetAt(UtcTime instant) const
{
    if (_kind == Kind::Fixed)
        return _offset;
    // localtime_r reads the process's zone without touching shared buffers, so workers may
    // call it; tm_gmtoff carries the offset in force at that instant.
    std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    // An instant whose year does not fit std::tm makes the call fail, and local time then equals
    // UTC.
    if (::localtime_r(&seconds, &local) == nullptr)
        return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

std::string TimeZone::Name() const
{
    // Checked first because a system zone stores a zero offset and would otherwise be named "UTC".
    if (_kind == Kind::SystemLocal)
        return "local";
    if (_offset.count() == 0)
        return "UTC";
    // The sign is taken off before dividing, so -210 minutes becomes '-', 3 and 30.
    long total = _offset.count();
    char sign = total < 0 ? '-' : '+';
    if (total < 0)
        total = -total;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "UTC%c%02ld:%02ld", sign, total / 60, total % 60);
    return buffer;
}

TimeZone SystemWallClock::Zone() const
{
    std::lock_guard lock(_mutex);
    return _zone;
}

void SystemWallClock::SetZone(TimeZone zone)
{
    std::lock_guard lock(_mutex);
    _zone = zone;
}

UtcTime FollowingWallClock::UtcNow() const
{
    // The fractional seconds are cut to whole system clock ticks and added to the start.
    return _start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(_seconds()));
}

UtcTime FakeWallClock::UtcNow() const
{
    return UtcTime(std::chrono::system_clock::duration(_now.load()));
}

TimeZone FakeWallClock::Zone() const
{
    std::lock_guard lock(_mutex);
    return _zone;
}

void FakeWallClock::SetUtcNow(UtcTime now)
{
    _now.store(now.time_since_epoch().count());
}

void FakeWallClock::Advance(std::chrono::system_clock::duration step)
{
    // One atomic step, so concurrent advances all count.
    _now.fetch_add(step.count());
}

void FakeWallClock::SetZone(TimeZone zone)
{
    std::lock_guard lock(_mutex);
    _zone = zone;
}

} // namespace engine
