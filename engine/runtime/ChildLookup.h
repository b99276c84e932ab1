#pragma once

#include "engine/runtime/SceneObject.h"

#include <string_view>

namespace engine
{

// The T on the object at `path` below `root` (a "/" path of child names, as SceneObject::Find
// takes it); null when the root, the child or its T is missing. Screens bind their parts with it,
// and a missing part is theirs to report.
template <class T> T* ChildComponent(SceneObject* root, std::string_view path)
{
    SceneObject* child = root != nullptr ? root->Find(path) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// Shows or hides the object; nothing for a null object or one already so, so that no activation
// hook runs again for a state that did not change.
inline void Show(SceneObject* object, bool shown)
{
    if (object != nullptr && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

} // namespace engine
