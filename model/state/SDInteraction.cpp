/*
 * Keeps one behaviour per interaction type in a map private to this unit; registration fills it
 * and lookup hands out copies.
 */
#include "model/state/SDInteraction.h"

#include <map>
#include <utility>

namespace
{
// The function-local static is built on the first call, so a registration made during another
// unit's static initialisation still finds a constructed map.
std::map<InteractType, InteractTypeExtension::Behaviour>& Behaviours()
{
    static std::map<InteractType, InteractTypeExtension::Behaviour> behaviours;
    return behaviours;
}
} // namespace

InteractTypeExtension::Behaviour InteractTypeExtension::Interaction(InteractType type)
{
    if (type == InteractType::NONE)
        return {};
    const auto found = Behaviours().find(type);
    return found != Behaviours().end() ? found->second : Behaviour();
}

void InteractTypeExtension::Register(InteractType type, Behaviour behaviour)
{
    if (behaviour)
        Behaviours()[type] = std::move(behaviour);
    else
        Behaviours().erase(type);
}

void InteractTypeExtension::ResetForTests()
{
    Behaviours().clear();
}
