#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

#include <string_view>

namespace engine
{

// The component of type T on the object at `path` under `root` (the names Find takes), held
// weakly: empty when the root, the object or the component is missing. Views bind the widgets of
// their layouts this way once and read them every frame.
template <class T> Ref<T> ComponentAt(SceneObject* root, std::string_view path)
{
    SceneObject* found = root != nullptr ? root->Find(path) : nullptr;
    return Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

} // namespace engine
