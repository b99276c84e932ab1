/*
 * Turns a trigger and a skin's render type into the name of the reaction layer to set.
 */
#include "observer/ObserverTrigger.h"

using Varnholt::Spectator::Enum::Trigger;

std::string TriggerExtension::GetID(Trigger trigger, SkinRenderer::SkinRenderType renderType)
{
    // Any type but TEXTURE counts as rigged; UNKNOWN gives "anyone" either way.
    const bool rigged = renderType != SkinRenderer::SkinRenderType::TEXTURE;
    switch (trigger)
    {
    case Trigger::UNKNOWN:
        return "anyone";
    case Trigger::ENEMY_COUNTER:
        return rigged ? "enemy_rigged" : "enemy";
    case Trigger::TARGET_COUNTER:
        return rigged ? "me_rigged" : "me";
    case Trigger::NONE:
    default:
        return {};
    }
}
