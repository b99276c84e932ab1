#pragma once

#include "engine/runtime/Subscription.h"

// Ends the match on the client when the game manager loads a scene that is not a battle scene:
// the match root is destroyed and the socket object goes 0.1 s later. Entering a battle scene
// forgets the last match's decision (isGameWin). Connected once at boot.
[[nodiscard]] engine::Subscription ConnectMatchTeardown();
