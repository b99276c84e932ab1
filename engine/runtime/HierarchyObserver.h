#pragma once

namespace engine
{

class SceneObject;
class Component;

// Told of every change that can alter what a subtree holds, for code that keeps lists derived
// from a subtree (the UI panels' widget lists) and must know when to build them again:
// - an object moved to another parent or among its siblings: told with the object before the
//   move (at its old place) and again after it;
// - an object's own active state changed (whether or not its state in the hierarchy did);
// - a component was added to an object, or removed from it, or its enabled flag changed: told
//   with the object and the component (a removed one is still alive during the call);
// - a destroyed object was taken out of the tree: told with its former parent.
// Creating an empty object is not a change. Observers are told synchronously, before any hook
// the change runs (so an OnEnable already sees the change); they must not change the tree.
// Main thread only.
using HierarchyObserver = void (*)(SceneObject& object, const Component* component);

// Adds an observer for the rest of the process; adding the same one again does nothing.
void AddHierarchyObserver(HierarchyObserver observer);

namespace detail
{
void NotifyHierarchyChanged(SceneObject& object, const Component* component = nullptr);
} // namespace detail

} // namespace engine
