#pragma once

#include "engine/runtime/Component.h"

#include <functional>

class TouchGesture;

// What the lobby's banner strip and the shop's share: one banner shown at a time, the index
// wrapping at both ends, the next banner after a fixed wait that every move restarts, and
// horizontal swipes turning the pages. The strips keep their own banner objects and dots.
// Main thread only.
namespace BannerPaging
{

inline constexpr double AUTO_ADVANCE_SECONDS = 5.0;

// `index` wrapped into 0 .. count - 1, so -1 is the last banner and `count` the first; 0 for an
// empty list.
int WrapIndex(int index, int count);

// Replaces the pending advance held in `call` on `host` with `next` after `seconds`. The call
// dies with the host and is cancelled when the host is disabled (the engine's timed calls).
void RestartAdvance(engine::Component& host, engine::TimedCallId& call, std::function<void()> next,
                    double seconds = AUTO_ADVANCE_SECONDS);
void CancelAdvance(engine::Component& host, engine::TimedCallId& call);

// Starts the swipe watch on `gesture`: a swipe to the left shows the next banner, one to the
// right the previous. `host` is held weakly: the actions do nothing once it is gone. A null
// gesture watches nothing.
void WatchSwipes(TouchGesture* gesture, engine::Component& host, std::function<void()> next,
                 std::function<void()> previous);
void StopSwipes(TouchGesture* gesture);

} // namespace BannerPaging
