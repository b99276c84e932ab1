#pragma once

#include <string>

namespace engine::vn
{

// The stage as text, one line per actor (kind, id, texture, visibility, tint, position, scale)
// and per printer (speaker and the text shown, then the "tap" line of its continue object while it
// shows), then one line per prop a script placed below the root (its path, whether it is active,
// its layer, world position and scale); empty while the engine is down.
std::string DumpStage();

} // namespace engine::vn
