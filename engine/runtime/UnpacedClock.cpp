#include "engine/runtime/UnpacedClock.h"

#include "engine/runtime/FramePacer.h"
#include "engine/runtime/PeerWait.h"

#include <algorithm>

namespace engine
{

UnpacedClock::UnpacedClock(double speedLimit, RealClock real, SleepUntil sleepUntil,
                           std::function<int()> awaited)
    : _speedLimit(speedLimit > 0.0 ? speedLimit : 0.0),
      _real(real ? std::move(real) : RealClock(&FramePacer::SteadySeconds)),
      _sleepUntil(sleepUntil ? std::move(sleepUntil) : SleepUntil(&FramePacer::SleepUntilSteady)),
      _awaited(awaited ? std::move(awaited) : std::function<int()>(&PeerWait::Count))
{
}

FramePacer UnpacedClock::Pacer()
{
    // The pacer's schedule stays on this clock, which only its waits move: every wait finds the
    // frame on time and moves the clock to the frame's deadline, one period on.
    return FramePacer([this] { return Seconds(); }, [this](double deadline) { AdvanceTo(deadline); });
}

void UnpacedClock::AdvanceTo(double deadline)
{
    const double step = deadline - Seconds();
    if (step > 0.0)
        _seconds.store(deadline, std::memory_order_release);
    if (_onAdvance)
        _onAdvance(Seconds());
    const bool awaiting = _awaited() > 0;
    if (awaiting)
        ++_awaitingFrames;
    const double limit = awaiting ? 1.0 : _speedLimit;
    double real = _real();
    if (_realStarted && limit > 0.0 && step > 0.0)
    {
        const double due = _lastReal + step / limit;
        if (real < due)
        {
            ++_limitedWaits;
            _sleepUntil(due);
            real = std::max(_real(), due);
        }
    }
    _realStarted = true;
    _lastReal = real;
}

} // namespace engine
