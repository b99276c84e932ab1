#pragma once

#include "engine/runtime/Subscription.h"

#include <vector>

// Wires the screen framework into the game-scene switch and the frame: the teardown listeners
// (screens closed, resource preloads, pools and atlases cleared, battle overlays and the popup
// cache cleared before a battle scene), the door before a battle scene, and the screen manager's
// per-frame hook on the global object (the tutorial connects its own, ordered after it). Keep the
// tokens for as long as the wiring should last; the app keeps them for the run.
[[nodiscard]] std::vector<engine::Subscription> ConnectScreenFramework();
