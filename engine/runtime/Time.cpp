/*
 * Reads and writes the timing fields of the one Runtime instance. Most getters return what the
 * runtime has stored, so they agree with each other until it stores new values; RealtimeNow and
 * RealClockNow read a clock at the moment of the call.
 */
#include "engine/runtime/Time.h"

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine
{

double Time::DeltaTime()
{
    const Runtime& runtime = Runtime::Instance();
    // With a fixed step of 0.02 and a frame delta of 0.033, code run inside a fixed step gets 0.02
    // and code outside it 0.033.
    return runtime._inFixedStep ? runtime._fixedDeltaTime : runtime._deltaTime;
}

double Time::UnscaledDeltaTime()
{
    return Runtime::Instance()._unscaledDeltaTime;
}

double Time::GameTime()
{
    return Runtime::Instance()._gameTime;
}

double Time::UnscaledTime()
{
    return Runtime::Instance()._unscaledTime;
}

double Time::RealtimeSinceStartup()
{
    return Runtime::Instance()._realtime;
}

double Time::RealtimeNow()
{
    Runtime& runtime = Runtime::Instance();
    // Subtracting the start reading makes the count begin at start-up whatever the clock showed
    // then: 500 at the start and 512.5 now give 12.5.
    return runtime._clock->NowSeconds() - runtime._startReading;
}

double Time::RealClockNow()
{
    Runtime& runtime = Runtime::Instance();
    // The real clock has its own start reading, because the two clocks need not begin at the same
    // value.
    return runtime._realClock->NowSeconds() - runtime._realStartReading;
}

double Time::TimeScale()
{
    return Runtime::Instance()._timeScale;
}

void Time::SetTimeScale(double scale)
{
    if (scale < 0.0)
    {
        Logger::Write(LogLevel::Error, "[Time] a negative time scale is taken as 0");
        scale = 0.0;
    }
    Runtime::Instance()._timeScale = scale;
}

double Time::FixedDeltaTime()
{
    return Runtime::Instance()._fixedDeltaTime;
}

void Time::SetFixedDeltaTime(double seconds)
{
    // Written as a negation so that NaN, which fails every ordered comparison, is refused along
    // with 0 and negative values.
    if (!(seconds > 0.0))
    {
        Logger::Write(LogLevel::Error, "[Time] the fixed step must be longer than 0; ignored");
        return;
    }
    Runtime::Instance()._fixedDeltaTime = seconds;
}

double Time::FixedTime()
{
    return Runtime::Instance()._fixedTime;
}

double Time::MaximumDeltaTime()
{
    return Runtime::Instance()._maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(double seconds)
{
    if (!(seconds > 0.0))
    {
        Logger::Write(LogLevel::Error, "[Time] the maximum frame time must be longer than 0; ignored");
        return;
    }
    Runtime::Instance()._maximumDeltaTime = seconds;
}

long long Time::FrameCount()
{
    return static_cast<long long>(Runtime::Instance()._frame);
}

int Time::TargetFrameRate()
{
    return Runtime::Instance()._targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond)
{
    Runtime::Instance()._targetFrameRate = framesPerSecond;
}

} // namespace engine
