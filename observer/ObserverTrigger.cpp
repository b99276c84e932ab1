#include "observer/ObserverTrigger.h"

using Varnholt::Observer::Enum::Trigger;

std::string TriggerExtension::GetID(Trigger trigger, SkinRenderer::SkinRenderType renderType)
{
    std::string id;
    switch (trigger)
    {
    case Trigger::NONE:
        return id;
    case Trigger::UNKNOWN:
        id = "unknown";
        break;
    case Trigger::TARGET_COUNTER:
        id = "target_counter";
        break;
    case Trigger::ENEMY_COUNTER:
        id = "enemy_counter";
        break;
    }
    if (renderType != SkinRenderer::SkinRenderType::TEXTURE)
        id = "Live2D_" + id;
    return id;
}
