#include "engine/runtime/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine
{

using SteadyClock = std::chrono::steady_clock;

double FramePacer::SteadySeconds()
{
    return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count();
}

void FramePacer::SleepUntilSteady(double deadline)
{
    std::this_thread::sleep_until(SteadyClock::time_point(
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(deadline))));
}

FramePacer::FramePacer() : FramePacer(&SteadySeconds, &SleepUntilSteady) {}

FramePacer::FramePacer(Clock clock, SleepUntil sleepUntil)
    : _clock(clock ? std::move(clock) : Clock(&SteadySeconds)),
      _sleepUntil(sleepUntil ? std::move(sleepUntil) : SleepUntil(&SleepUntilSteady))
{
}

void FramePacer::Restart()
{
    _start = _clock();
    _frames = 0;
    // The rate is taken from the first wait, without starting the schedule again.
    _period = 0.0;
    _started = true;
}

void FramePacer::WaitForNextFrame(int framesPerSecond)
{
    if (framesPerSecond <= 0)
    {
        _started = false;
        return;
    }
    const double period = 1.0 / framesPerSecond;
    const double now = _clock();
    if (_started && _frames == 0 && _period == 0.0)
        _period = period;
    if (!_started || period != _period)
    {
        // A new schedule: the frame just run ends now, the next one a period later.
        _start = now;
        _frames = 0;
        _period = period;
        _started = true;
        return;
    }
    ++_frames;
    // Multiplied from the start, never summed, so rounding does not drift either.
    const double deadline = _start + static_cast<double>(_frames) * _period;
    if (now - deadline > _period)
    {
        ++_rebases;
        _start = now;
        _frames = 0;
        return;
    }
    if (now < deadline)
        _sleepUntil(deadline);
}

} // namespace engine
