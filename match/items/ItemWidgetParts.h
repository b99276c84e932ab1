#pragma once

#include "core/QeLogger.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

#include <string>
#include <string_view>

namespace item_widgets
{

// The component T of the child of `root` at `path` (inactive children included), held weakly;
// a missing child or component is logged under `owner` and gives an empty handle, so a widget
// with a broken template shows less instead of failing.
template <class T> engine::Ref<T> Part(engine::SceneObject* root, std::string_view path, std::string_view owner)
{
    engine::SceneObject* found = root != nullptr ? root->Find(path) : nullptr;
    if (found == nullptr)
    {
        QeLogger::LogWarning("[" + std::string(owner) + "] no child " + std::string(path));
        return {};
    }
    T* component = found->GetComponent<T>();
    if (component == nullptr)
        QeLogger::LogWarning("[" + std::string(owner) + "] no component on " + std::string(path));
    return engine::Ref<T>(component);
}

// The object of the child at `path`, held weakly; logged as above when missing.
inline engine::Ref<engine::SceneObject> Child(engine::SceneObject* root, std::string_view path, std::string_view owner)
{
    engine::SceneObject* found = root != nullptr ? root->Find(path) : nullptr;
    if (found == nullptr)
        QeLogger::LogWarning("[" + std::string(owner) + "] no child " + std::string(path));
    return engine::Ref<engine::SceneObject>(found);
}

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

} // namespace item_widgets
