#pragma once

#include "engine/runtime/FrameClock.h"
#include "engine/runtime/FramePacer.h"

#include <atomic>
#include <functional>

namespace engine
{

// The frame clock of an unpaced run (tests of the whole program): frames run back to back, and
// each moves this clock on by exactly one frame period instead of sleeping for it, so that the
// game's time, its routines' waits, tweens and timed calls see the same frames whatever the
// frames cost and however loaded the machine is. A count-down of ten seconds is 600 frames at 60
// frames per second, on a fast machine and a slow one alike.
//
// What waits for other processes does not run on it (Time::RealClockNow: the runtime is reset
// with this clock and the real one). Nor is another process raced: while an answer is awaited
// (PeerWait::Count above 0: a request in flight, a connection being opened) each frame takes at
// least its period of real time, as on the paced loop, so that the frames a script gives the
// server are the real time they always were, and the client sleeps rather than spinning frames
// nothing needs. With nothing awaited, a speed limit keeps a frame to at least its period divided
// by the limit; a slow frame is not made up for.
//
// NowSeconds and Pacer's waits run on the main thread; Seconds may be read from any thread.
class UnpacedClock final : public FrameClock
{
public:
    // Seconds on the real clock (the process's steady clock unless a test gives another).
    using RealClock = std::function<double()>;
    // Sleeps until the real clock reads the deadline.
    using SleepUntil = std::function<void(double deadline)>;

    // `speedLimit`: at most this many seconds of this clock per second of the real one while no
    // answer is awaited; 0 or less sets no limit. `awaited` tells how many answers are awaited
    // (PeerWait::Count unless a test gives another).
    explicit UnpacedClock(double speedLimit, RealClock real = nullptr, SleepUntil sleepUntil = nullptr,
                          std::function<int()> awaited = nullptr);

    double NowSeconds() override { return Seconds(); }
    // The seconds counted so far (0 at the start); safe on any thread.
    [[nodiscard]] double Seconds() const { return _seconds.load(std::memory_order_acquire); }
    [[nodiscard]] double SpeedLimit() const { return _speedLimit; }

    // The pacer the main loop waits with (Runtime::SetFramePacer): its wait moves this clock to
    // the end of the frame just run, then sleeps the real clock until the frame has taken its
    // share of real time (above). A changed frame rate makes the frame in which it changed one of
    // no time, as the paced loop's new schedule does; a rate of 0 or less moves the clock no more.
    FramePacer Pacer();

    // Heard after each move with the new reading, on the main thread (a run publishes its
    // calendar time from here).
    void SetOnAdvance(std::function<void(double seconds)> onAdvance) { _onAdvance = std::move(onAdvance); }

    // How often a wait slept, and how many frames were kept to the real clock because an answer
    // was awaited (for tests and diagnostics).
    [[nodiscard]] long long LimitedWaits() const { return _limitedWaits; }
    [[nodiscard]] long long AwaitingFrames() const { return _awaitingFrames; }

private:
    void AdvanceTo(double deadline);

    double _speedLimit;
    RealClock _real;
    SleepUntil _sleepUntil;
    std::function<int()> _awaited;
    std::atomic<double> _seconds{0.0};
    // When the last frame's wait ended, on the real clock; unset before the first.
    bool _realStarted = false;
    double _lastReal = 0.0;
    long long _limitedWaits = 0;
    long long _awaitingFrames = 0;
    std::function<void(double)> _onAdvance;
};

} // namespace engine
