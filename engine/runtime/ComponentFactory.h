#pragma once

#include "engine/runtime/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Makes components by type name for object templates. Each component type that may appear in a
// template is registered once at start-up (explicitly: static registration would be dropped by
// the linker from a static library). Registrations survive Runtime::Reset. Main thread only.
class ComponentFactory
{
public:
    using Creator = std::function<std::unique_ptr<Component>()>;

    // False (and logged) when the name is taken or the creator is empty; the first one stays.
    static bool Register(std::string typeName, Creator creator);
    template <class T> static bool Register(std::string typeName)
    {
        return Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    static bool Unregister(std::string_view typeName);
    static bool Contains(std::string_view typeName);
    // Every registered type name, sorted.
    static std::vector<std::string> TypeNames();
    // A new component of that type, or null when the name is unknown or the creator failed.
    static std::unique_ptr<Component> Create(std::string_view typeName);
};

} // namespace engine
