#pragma once

#include <cstdint>
#include <functional>

namespace engine
{

// Paces a loop to a fixed schedule: once started at reading s, frame k ends at s + k * period,
// whatever the frames took and however late each sleep woke. A frame that runs late is caught up
// by the frames after it (they wait less or not at all), so lateness does not add up over a run.
// When the loop falls more than one whole period behind (a stall, a slow load), the schedule
// starts again from now once, rather than running the missed frames back to back. Changing the
// frame rate also starts the schedule again. Main thread only.
class FramePacer
{
public:
    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;
    // Returns no earlier than the clock reads `deadline` (seconds on the same clock).
    using SleepUntil = std::function<void(double deadline)>;

    // The process's steady clock, and a sleep of the thread until it reads `deadline`: the clock and
    // the sleep of every loop that runs on real time.
    static double SteadySeconds();
    static void SleepUntilSteady(double deadline);

    // On the process's steady clock, sleeping the thread.
    FramePacer();
    FramePacer(Clock clock, SleepUntil sleepUntil);

    // Starts the schedule at the clock's reading now; the next frame is due one period later.
    void Restart();
    // Waits for the end of the frame just run. A rate of 0 or less does not wait, and the first
    // paced frame after it starts a new schedule.
    void WaitForNextFrame(int framesPerSecond);

    // Where the schedule stands (for tests and diagnostics).
    [[nodiscard]] double ScheduleStart() const { return _start; }
    [[nodiscard]] int64_t FramesScheduled() const { return _frames; }
    // How often the schedule started again because the loop fell behind.
    [[nodiscard]] int64_t Rebases() const { return _rebases; }

private:
    Clock _clock;
    SleepUntil _sleepUntil;
    double _start = 0.0;
    double _period = 0.0;
    int64_t _frames = 0;
    int64_t _rebases = 0;
    bool _started = false;
};

} // namespace engine
