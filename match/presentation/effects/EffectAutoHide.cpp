/*
 * Gives by-name callers a method, ActiveFalse, that switches off the scene object the component
 * sits on.
 */
#include "match/presentation/effects/EffectAutoHide.h"

#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"

void EffectAutoHide::ActiveFalse()
{
    Owner()->SetActive(false);
}

const engine::NamedCallTable* EffectAutoHide::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("ActiveFalse", &EffectAutoHide::ActiveFalse)}};
    return &table;
}
