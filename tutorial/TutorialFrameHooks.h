#pragma once

#include "engine/runtime/Subscription.h"

// Wires the tutorial manager into the screen framework: the global object's per-frame hook (after
// the screen manager's, by the hook order) and the screen manager's back-key lock, which asks the
// manager's lock from now on. The token removes the frame hook; the lock stays asked for the screen
// manager's life. Connected once at boot, beside the screen framework.
[[nodiscard]] engine::Subscription ConnectTutorialManager();
