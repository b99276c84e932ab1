#pragma once

#include "engine/runtime/Subscription.h"

#include <vector>

// Wires the screen framework into the game-scene switch and the frame: the teardown listeners
// (screens closed, resource preloads, pools and atlases cleared, battle overlays and the popup
// cache cleared before a battle scene) and the global object's per-frame hooks (the screen
// manager, then the tutorial manager). Keep the tokens for as long as the wiring should last;
// the app keeps them for the run.
[[nodiscard]] std::vector<engine::Subscription> ConnectScreenFramework();
