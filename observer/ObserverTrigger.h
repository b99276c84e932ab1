#pragma once

#include "engine/reflect/Enum.h"
#include "match/presentation/SkinRenderer.h"

#include <cstdint>
#include <string>

namespace Varnholt::Spectator::Enum
{
// What set off a watched player's motion.
VH_ENUM(Trigger, int32_t, NONE = 0, UNKNOWN = 1, TARGET_COUNTER = 2, ENEMY_COUNTER = 3)
} // namespace Varnholt::Spectator::Enum

// The reaction layer a trigger names on a watched player's view (the animator bool set alone):
// "anyone" for UNKNOWN, "me" or "enemy" for the two counters, "me_rigged" and "enemy_rigged" for a
// deformable-model skin; empty for NONE.
class TriggerExtension
{
public:
    static std::string GetID(Varnholt::Spectator::Enum::Trigger trigger,
                             SkinRenderer::SkinRenderType renderType);
};
