/*
 * Finds an object's trigger or adds one, so that repeated calls for one object share the same
 * listener lists.
 */
#include "engine/ui/UIEventTrigger.h"

#include "engine/runtime/SceneObject.h"

namespace engine::ui
{

UIEventTrigger* UIEventTrigger::Get(SceneObject* object)
{
    if (object == nullptr)
        return nullptr;
    if (auto* trigger = object->GetComponent<UIEventTrigger>())
        return trigger;
    return object->AddComponent<UIEventTrigger>();
}

} // namespace engine::ui
