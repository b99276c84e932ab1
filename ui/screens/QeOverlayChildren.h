#pragma once

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

#include <string>
#include <string_view>

// Child lookups shared by the overlays: a named child of the layout, searched depth-first below
// the overlay's root. A missing child is logged as "Not found child in <root> : <name>" and the
// overlay goes on without it (its operations skip what they could not find).
namespace QeOverlayChildren
{

inline void ReportMissing(engine::SceneObject* root, std::string_view name)
{
    std::string text = "Not found child in ";
    text.append(root != nullptr ? root->Name() : std::string("null")).append(" : ").append(name);
    QeLogger::LogError(text);
}

// The named object at or below `root`, or null (logged).
inline engine::SceneObject* Child(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = QeObjectFinder::FindChild(root, name);
    if (found == nullptr)
        ReportMissing(root, name);
    return found;
}

// The T of the named object, kept in `cache`; null when the object is missing (logged) or has no
// T (logged by the finder).
template <class T> T* Find(engine::SceneObject* root, std::string_view name, engine::Ref<T>& cache)
{
    if (cache)
        return cache.Get();
    if (Child(root, name) == nullptr)
        return nullptr;
    return QeObjectFinder::FindComponent<T>(root, name, cache, false);
}

inline void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

template <class T> void SetActive(const engine::Ref<T>& component, bool active)
{
    if (component)
        SetActive(component->Owner(), active);
}

} // namespace QeOverlayChildren
