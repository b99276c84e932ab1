#pragma once

#include "engine/runtime/Routine.h"

// The three ways the game's story commands end, written once.
namespace Quillmere::Commands
{

// Ends in the frame it starts.
engine::Routine WaitAtOnce();
// Waits `seconds` of game time (the engine's fast-forward shortens it), polled at the end of each
// frame; at least one frame end passes, even for 0. Fractions count.
engine::Routine WaitGameTime(double seconds);
// Waits the whole seconds of `seconds` (the fraction dropped: 0.9 waits nothing, 1.5 one second)
// of real time, which the fast-forward does not shorten.
engine::Routine WaitWholeSeconds(double seconds);
// The whole seconds of `seconds` times 1000.
int GetMilSecondsDelay(double seconds);

} // namespace Quillmere::Commands
