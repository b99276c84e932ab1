/*
 * Moves an effect once, on start, to the nearest "Land" anchor, searching its parent's children
 * before its grandparent's.
 */
#include "match/presentation/effects/LandEffectPosition.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"

namespace
{

engine::SceneObject* LandChildOf(const engine::SceneObject* holder)
{
    if (holder == nullptr)
        return nullptr;
    // Looks at direct children only; a "Land" nested deeper isn't found, and the first match wins.
    for (engine::SceneObject* child : holder->Children())
        if (child->Name() == LandEffectPosition::kLandName)
            return child;
    return nullptr;
}

} // namespace

void LandEffectPosition::Start()
{
    engine::SceneObject* parent = Owner()->Parent();
    engine::SceneObject* anchor = LandChildOf(parent);
    if (anchor == nullptr && parent != nullptr)
        anchor = LandChildOf(parent->Parent());
    // Stored even when null, so p_land reports whether an anchor was found.
    land = engine::Ref<engine::SceneObject>(anchor);
    if (anchor == nullptr)
    {
        QeLogger::LogWarning("[LandEffectPosition.Start] no \"Land\" anchor above " + Owner()->Name() +
                             ": the effect stays where it is");
        return;
    }
    Owner()->SetPosition(anchor->Position());
}
