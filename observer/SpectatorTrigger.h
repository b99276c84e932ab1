#pragma once

#include "engine/reflect/Enum.h"
#include "lobby/characters/SkinRenderer.h"

#include <cstdint>
#include <string>

namespace Varnholt::Spectator::Enum
{
// What set off a spectated player's motion.
VH_ENUM(Trigger, int32_t, NONE = 0, UNKNOWN = 1, TARGET_COUNTER = 2, ENEMY_COUNTER = 3)
} // namespace Varnholt::Spectator::Enum

// The animator bool a trigger sets on a spectated player's view: "unknown", "target_counter",
// "enemy_counter", with "Live2D_" in front for a model skin (the model views carry their own
// states); empty for NONE.
class TriggerExtension
{
public:
    static std::string GetID(Varnholt::Spectator::Enum::Trigger trigger, SkinRenderer::SkinRenderType renderType);
};
