#pragma once

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "ui/widgets/QeUIButton.h"

#include <functional>
#include <string>

// What the test scenes' scripts share: their objects are found by name under the script's own
// object (the scenes' layouts name them so), and a missing one is logged once, when looked for.
namespace test_scene
{

inline engine::SceneObject* Child(engine::SceneObject* root, const std::string& name)
{
    engine::SceneObject* found = root != nullptr ? root->FindDescendant(name) : nullptr;
    if (found == nullptr)
        QeLogger::LogError("[TestScene] no object " + name + " in the scene");
    return found;
}

template <class T> T* ComponentOf(engine::SceneObject* root, const std::string& name)
{
    engine::SceneObject* object = Child(root, name);
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (object != nullptr && component == nullptr)
        QeLogger::LogError("[TestScene] the object " + name + " carries no such component");
    return component;
}

inline void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

// The scene's button of that name calls `click` (with the button sound); a missing one is logged.
inline void Bind(engine::SceneObject* root, const std::string& name, std::function<void()> click)
{
    if (QeUIButton::EventClick(root, name, std::move(click)) == nullptr)
        QeLogger::LogError("[TestScene] no button " + name + " in the scene");
}

} // namespace test_scene
