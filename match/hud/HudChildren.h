#pragma once

#include "core/QeLogger.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"

#include <string>
#include <string_view>

namespace hud_children
{

// Binds a HUD widget's children by their layout paths when it wakes. A child or component the
// layout lacks is logged once, naming the widget's class, its object and the path, and answers
// null, so the widget goes on without that part. Used only inside a wake hook.
class Binder
{
public:
    Binder(const engine::Component& owner, std::string_view className)
        : _owner(owner), _className(className)
    {
    }

    // The object at that path below the widget's object ("" is the object itself), or null.
    [[nodiscard]] engine::SceneObject* Object(std::string_view path, bool optional = false) const
    {
        engine::SceneObject* root = _owner.Owner();
        engine::SceneObject* found = path.empty() ? root : root->Find(path);
        if (found == nullptr && !optional)
            QeLogger::LogWarning("[" + _className + "] '" + root->Name() + "': no child '" + std::string(path) +
                                 "'");
        return found;
    }

    // The T on the object at that path, or null.
    template <class T> [[nodiscard]] T* Get(std::string_view path, bool optional = false) const
    {
        engine::SceneObject* object = Object(path, optional);
        if (object == nullptr)
            return nullptr;
        T* component = object->GetComponent<T>();
        if (component == nullptr && !optional)
            QeLogger::LogWarning("[" + _className + "] '" + _owner.Owner()->Name() + "': no " +
                                 engine::TypeNameOf<T>() + " at '" + std::string(path) + "'");
        return component;
    }

private:
    const engine::Component& _owner;
    std::string _className;
};

} // namespace hud_children
