/*
 * Keeps one process-wide list of observer functions; a hierarchy change first tells the object
 * that its content changed, then calls the observers in the order they were added.
 */
#include "engine/runtime/HierarchyObserver.h"

#include "engine/runtime/SceneObject.h"

#include <algorithm>
#include <vector>

namespace engine
{

namespace
{
std::vector<HierarchyObserver>& Observers()
{
    static std::vector<HierarchyObserver> observers;
    return observers;
}
} // namespace

void AddHierarchyObserver(HierarchyObserver observer)
{
    auto& observers = Observers();
    // Null is refused here, so the notify loop can call its entries unchecked.
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void detail::NotifyHierarchyChanged(SceneObject& object, const Component* component)
{
    // Whatever the change, what the object's subtree holds may differ.
    object.ContentChanged();
    for (HierarchyObserver observer : Observers())
        observer(object, component);
}

} // namespace engine
