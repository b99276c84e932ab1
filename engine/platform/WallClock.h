#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine
{

using UtcTime = std::chrono::system_clock::time_point;
using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

// How UTC maps to the local wall time: UTC itself, a fixed offset, or the machine's own zone
// (from TZ or /etc/localtime, daylight saving included). Copyable; safe to use on any thread.
class TimeZone
{
public:
    static TimeZone Utc();
    // East of UTC is positive: Korea is FixedOffset(std::chrono::hours(9)).
    static TimeZone FixedOffset(std::chrono::minutes offset);
    static TimeZone SystemLocal();

    // The offset that applies at the given instant.
    std::chrono::seconds OffsetAt(UtcTime instant) const;
    LocalTime ToLocal(UtcTime instant) const
    {
        return LocalTime((instant + OffsetAt(instant)).time_since_epoch());
    }
    // "UTC", "UTC+09:00", "UTC-03:30" or "local".
    std::string Name() const;

private:
    enum class Kind
    {
        Fixed,
        SystemLocal,
    };
    TimeZone(Kind kind, std::chrono::minutes offset) : _kind(kind), _offset(offset) {}

    Kind _kind;
    std::chrono::minutes _offset;
};

// The calendar clock: what time it is in the world (not the frame time, which is the
// runtime's). Readable from any thread.
class IWallClock
{
public:
    virtual ~IWallClock() = default;
    virtual UtcTime UtcNow() const = 0;
    virtual TimeZone Zone() const = 0;
    LocalTime LocalNow() const { return Zone().ToLocal(UtcNow()); }
};

// The machine's clock in a zone the app chooses (the machine's own zone by default).
class SystemWallClock final : public IWallClock
{
public:
    explicit SystemWallClock(TimeZone zone = TimeZone::SystemLocal()) : _zone(zone) {}

    UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }
    TimeZone Zone() const override;
    void SetZone(TimeZone zone);

private:
    mutable std::mutex _mutex;
    TimeZone _zone;
};

// A calendar clock that starts at an instant and runs with another clock's seconds: the calendar
// of an unpaced run, whose frame clock races the real one (engine::UnpacedClock), so that what
// the game counts down to an instant passes in frames as its other clocks do. `seconds` must be
// safe on any thread and never go back.
class FollowingWallClock final : public IWallClock
{
public:
    FollowingWallClock(UtcTime start, std::function<double()> seconds,
                       TimeZone zone = TimeZone::SystemLocal())
        : _start(start), _seconds(std::move(seconds)), _zone(zone)
    {
    }

    UtcTime UtcNow() const override;
    TimeZone Zone() const override { return _zone; }

private:
    UtcTime _start;
    std::function<double()> _seconds;
    TimeZone _zone;
};

// A clock that stands still at an instant the test sets, in a zone the test pins (UTC unless
// set). Thread-safe, so workers may read it while the test moves it.
class FakeWallClock final : public IWallClock
{
public:
    // Starts at 2024-01-01 00:00:00 UTC unless told otherwise.
    explicit FakeWallClock(UtcTime now = std::chrono::sys_days(std::chrono::year(2024) / 1 / 1),
                           TimeZone zone = TimeZone::Utc())
        : _now(now.time_since_epoch().count()), _zone(zone)
    {
    }

    UtcTime UtcNow() const override;
    TimeZone Zone() const override;

    void SetUtcNow(UtcTime now);
    void Advance(std::chrono::system_clock::duration step);
    void SetZone(TimeZone zone);

private:
    std::atomic<std::chrono::system_clock::rep> _now;
    mutable std::mutex _mutex;
    TimeZone _zone;
};

} // namespace engine
