#pragma once

namespace engine
{

// The frame clock as scripts read it. Values change only at the start of a frame (and inside
// the fixed steps, see DeltaTime). Main thread only.
class Time
{
public:
    // Scaled seconds of this frame: the unscaled delta times the time scale. Inside FixedUpdate
    // and right after a fixed-step wait it is the fixed step's length.
    static double DeltaTime();
    // Real seconds of this frame, limited to MaximumDeltaTime so a stall does not jump the game.
    static double UnscaledDeltaTime();
    // Scaled seconds since the runtime started (the sum of DeltaTime).
    static double GameTime();
    // Unscaled seconds since the runtime started (the sum of UnscaledDeltaTime).
    static double UnscaledTime();
    // Real seconds since start-up, read at the start of this frame: ignores the time scale, the
    // delta limit and application pauses. The first frame measures from start-up.
    static double RealtimeSinceStartup();
    // The clock read now rather than at the start of the frame.
    static double RealtimeNow();
    // Seconds since start-up on the real clock, read now: the clock other processes live by. What
    // waits for a peer (the network's time-outs, retries and pings, a connection's grace) measures
    // with it, so that it gives the peer the real time it promised. Where the runtime runs on one
    // clock (the app's paced loop, tests on a virtual clock) it reads as RealtimeNow; an unpaced run
    // (UnpacedClock) moves its frame clock by whole frames, far ahead of this one.
    static double RealClockNow();

    static double TimeScale();
    // Negative values are logged and taken as 0.
    static void SetTimeScale(double scale);

    // Length of one fixed step, default 0.02 s. Values <= 0 are logged and ignored.
    static double FixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);
    // Scaled time of the last fixed step.
    static double FixedTime();

    // Default 1/3 s. Values <= 0 are logged and ignored.
    static double MaximumDeltaTime();
    static void SetMaximumDeltaTime(double seconds);

    // Frames begun since the runtime started; 1 during the first frame.
    static long long FrameCount();

    // Frames per second the app loop aims for; 0 or less runs as fast as it can. Default 30.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace engine
