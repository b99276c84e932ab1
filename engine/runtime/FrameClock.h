#pragma once

#include <chrono>

namespace engine
{

// The real-time source the frame loop measures frames with: seconds since an arbitrary start,
// never going back. Main thread only.
class FrameClock
{
public:
    virtual ~FrameClock() = default;
    virtual double NowSeconds() = 0;
};

// The process's monotonic clock; the app's default.
class SteadyFrameClock final : public FrameClock
{
public:
    double NowSeconds() override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// A clock that moves only when told to, for tests: nothing that runs the loop on it sleeps.
class VirtualFrameClock final : public FrameClock
{
public:
    double NowSeconds() override { return _now; }
    // Moves the clock forward; negative amounts are ignored.
    void Advance(double seconds)
    {
        if (seconds > 0.0)
            _now += seconds;
    }

private:
    double _now = 0.0;
};

} // namespace engine
