#pragma once

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

#include <string>
#include <string_view>

// Lookups the pass screens make once, when their objects are created: a missing child is logged
// with the parent's name and reads as an empty handle, so the screen goes on without it.
namespace pass_ui
{

inline engine::SceneObject* Find(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (object == nullptr)
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("?")) +
                           " : " + std::string(name));
    return object;
}

inline engine::Ref<engine::SceneObject> ObjectUnder(engine::SceneObject* parent, std::string_view name)
{
    return engine::Ref<engine::SceneObject>(Find(parent, name));
}

template <class T> engine::Ref<T> ComponentUnder(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = Find(parent, name);
    return engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

template <class T> void SetActiveOf(const engine::Ref<T>& component, bool active)
{
    if (T* target = component.Get())
        target->Owner()->SetActive(active);
}

} // namespace pass_ui
