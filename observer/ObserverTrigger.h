#pragma once

#include "engine/reflect/Enum.h"
#include "lobby/characters/SkinRenderer.h"

#include <cstdint>
#include <string>

namespace Varnholt::Observer::Enum
{
// What set off a watched player's motion.
VH_ENUM(Trigger, int32_t, NONE = 0, UNKNOWN = 1, TARGET_COUNTER = 2, ENEMY_COUNTER = 3)
} // namespace Varnholt::Observer::Enum

// The animator bool a trigger sets on a watched player's view: "unknown", "target_counter",
// "enemy_counter", with "Live2D_" in front for a model skin (the model views carry their own
// states); empty for NONE.
class TriggerExtension
{
public:
    static std::string GetID(Varnholt::Observer::Enum::Trigger trigger, SkinRenderer::SkinRenderType renderType);
};
