#pragma once

#include "engine/runtime/Subscription.h"

// Wires the tutorial manager into the rest of the client: the global object's per-frame hook
// (after the screen manager's, by the hook order), the screen manager's back-key lock, which asks
// the manager's lock from now on, and the account state's word that the sign-in popups are done.
// The token removes the frame hook; the lock and the account seam stay for the run. Connected once
// at boot, beside the screen framework.
[[nodiscard]] engine::Subscription ConnectTutorialManager();
