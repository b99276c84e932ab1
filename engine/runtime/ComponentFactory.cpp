/*
 * Keeps one process-wide map from type name to creator function, which registration fills and
 * Create looks up to build a component. A name must be unregistered before it can be given another
 * creator.
 */
#include "engine/runtime/ComponentFactory.h"

#include "engine/log/Log.h"

#include <map>

namespace engine
{

namespace
{
// Built on first use, so a registration made during static initialisation finds it ready.
// std::less<> lets a string_view be looked up without making a std::string, and the map's order is
// what sorts TypeNames.
std::map<std::string, ComponentFactory::Creator, std::less<>>& Creators()
{
    static std::map<std::string, ComponentFactory::Creator, std::less<>> creators;
    return creators;
}
} // namespace

bool ComponentFactory::Register(std::string typeName, Creator creator)
{
    if (!creator || typeName.empty())
    {
        Logger::Write(LogLevel::Error, "[ComponentFactory] a registration needs a type name and a creator");
        return false;
    }
    // typeName is copied, not moved, because the message below still needs it. emplace leaves an
    // existing entry untouched.
    auto [it, inserted] = Creators().emplace(typeName, std::move(creator));
    if (!inserted)
        Logger::Write(LogLevel::Error,
                      "[ComponentFactory] component type '" + typeName + "' is registered already");
    return inserted;
}

bool ComponentFactory::Unregister(std::string_view typeName)
{
    auto found = Creators().find(typeName);
    if (found == Creators().end())
        return false;
    // Erases by iterator, as the key overload would want a std::string.
    Creators().erase(found);
    return true;
}

bool ComponentFactory::Contains(std::string_view typeName)
{
    return Creators().find(typeName) != Creators().end();
}

std::vector<std::string> ComponentFactory::TypeNames()
{
    std::vector<std::string> names;
    names.reserve(Creators().size());
    for (const auto& entry : Creators())
        names.push_back(entry.first);
    return names;
}

std::unique_ptr<Component> ComponentFactory::Create(std::string_view typeName)
{
    auto found = Creators().find(typeName);
    if (found == Creators().end())
        return nullptr;
    try
    {
        return found->second();
    }
    catch (const std::exception& e)
    {
        Logger::Write(LogLevel::Error,
                      "[ComponentFactory] creating '" + std::string(typeName) + "' threw: " + e.what());
        return nullptr;
    }
}

} // namespace engine
