/*
 * Provides the pauses that end story commands, either by polling game time each frame or by
 * waiting on real time cut to whole seconds.
 */
#include "story/commands/QeCommandWaits.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace Quillmere::Commands
{

engine::Routine WaitAtOnce()
{
    co_return;
}

engine::Routine WaitGameTime(double seconds)
{
    const double start = engine::Time::GameTime();
    while (true)
    {
        // A quit request ends the wait early, before another frame is awaited.
        if (engine::Runtime::Instance().QuitRequested())
            co_return;
        co_await engine::WaitForEndOfFrame{};
        if (engine::Time::GameTime() - start >= seconds)
            co_return;
    }
}

int GetMilSecondsDelay(double seconds)
{
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0.0))
        return 0;
    // The fraction goes before the multiplication: 2.9 gives 2000, not 2900.
    return static_cast<int>(std::floor(seconds)) * 1000;
}

engine::Routine WaitWholeSeconds(double seconds)
{
    const int milliseconds = GetMilSecondsDelay(seconds);
    if (milliseconds <= 0)
        co_return;
    const engine::WaitForSecondsRealtime wait{milliseconds / 1000.0};
    co_await wait;
}

} // namespace Quillmere::Commands
