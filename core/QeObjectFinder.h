#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

// Finds scene objects and components by name or path below a parent, with optional caching and
// adding: nearly every screen, popup and match panel finds its widgets with these when it is set
// up. Names compare exactly; children are visited in child order. A miss gives null and, where
// said, an error line through QeLogger (silent in a release build). Main thread only.
//
// Two lookups take a "/" path of child names rather than one name searched in the subtree. The
// engine has no transform type apart from the object, so the path form of FindChild is called
// FindChildByPath; the path form of FindComponent keeps its name, as its two arguments set it apart.
// Caches are weak handles, since screens keep them across frames.
class QeObjectFinder
{
public:
    // Moves `child` under the active object named `parentName` (searched in the loaded scene and
    // the kept objects), at world position (0, 0, 0) and local scale (1, 1, 1). No such parent: an
    // error line and nothing else; a null child: nothing.
    static void Attach(std::string_view parentName, engine::SceneObject* child);

    // The first object at or below `object` named `name` (the object itself first, then
    // depth-first); null for a null object or no match.
    static engine::SceneObject* FindChild(engine::SceneObject* object, std::string_view name);
    // The object at the relative path below `transform`; null with the error
    // "Failed to find child from " + path when there is none.
    static engine::SceneObject* FindChildByPath(engine::SceneObject* transform, std::string_view path);
    // Adds every object at or below `object` named `name`, in depth-first order, also below a match.
    static void FindChilds(engine::SceneObject* object, std::string_view name,
                           std::vector<engine::SceneObject*>& list);

    // Adds the object's own T when it has one; then, child by child, a child's T when it has one
    // (not looking below that child), else whatever the same search finds below the child.
    template <class T>
    static std::vector<T*>& FindComponentsInchild(engine::SceneObject* object, std::vector<T*>& list)
    {
        if (object == nullptr)
            return list;
        if (T* own = object->GetComponent<T>())
            list.push_back(own);
        for (engine::SceneObject* child : object->Children())
            CollectBelow(child, list);
        return list;
    }

    // Searches the descendants (not the object itself) depth-first: at each child the cache
    // becomes the child's T; when it has none the search goes below the child. The first T found
    // is answered and left in the cache; when there is none the cache ends up empty. The cache's
    // earlier value is not consulted and the flag has no effect.
    template <class T>
    static T* FindComponentInChild(engine::SceneObject* object, engine::Ref<T>& cache, bool flag = false)
    {
        (void)flag;
        if (object == nullptr)
            return nullptr;
        for (engine::SceneObject* child : object->Children())
        {
            cache = child->GetComponent<T>();
            if (cache)
                return cache.Get();
            if (T* below = FindComponentInChild(child, cache, flag))
                return below;
        }
        return nullptr;
    }

    // The cached T when the cache holds one; otherwise the T of the active object named `name`
    // (anywhere in the loaded scene), added when missing and `addComponent` says so, and cached.
    template <class T>
    static T* FindComponent(std::string_view name, engine::Ref<T>& cache, bool addComponent)
    {
        if (cache)
            return cache.Get();
        engine::SceneObject* object = engine::FindActiveObject(name);
        if (object == nullptr)
        {
            ReportMissingObject(name);
            return nullptr;
        }
        cache = ComponentOf<T>(object, name, addComponent);
        return cache.Get();
    }

    // The T of FindChild(parent, name), added when missing and asked; null when there is no such
    // child, or with the error "Not found Component of " + name when it lacks one.
    template <class T>
    static T* FindComponent(engine::SceneObject* parent, std::string_view name, bool addComponent)
    {
        engine::SceneObject* child = FindChild(parent, name);
        if (child == nullptr)
            return nullptr;
        return ComponentOf<T>(child, name, addComponent);
    }

    // As the previous, but a T already in the cache is answered at once and the result is cached.
    template <class T>
    static T* FindComponent(engine::SceneObject* parent, std::string_view name, engine::Ref<T>& cache,
                            bool addComponent)
    {
        if (cache)
            return cache.Get();
        cache = FindComponent<T>(parent, name, addComponent);
        return cache.Get();
    }

    // The cached T, else the object's T (added when missing and asked; else the error
    // "Not found Component"), cached. A null object gives an error line and null.
    template <class T>
    static T* FindComponent(engine::SceneObject* object, engine::Ref<T>& cache, bool addComponent)
    {
        if (cache)
            return cache.Get();
        if (object == nullptr)
        {
            ReportMissingObject("null");
            return nullptr;
        }
        T* found = object->GetComponent<T>();
        if (found == nullptr && addComponent)
            found = object->AddComponent<T>();
        if (found == nullptr)
            ReportError("Not found Component");
        cache = found;
        return found;
    }

    // The T of the child at the relative path below `transform`: the error
    // "Failed to find child from " + path when there is no such child, and
    // "Failed to retrieve component from " + the child's name when it has no T.
    template <class T> static T* FindComponent(engine::SceneObject* transform, std::string_view path)
    {
        engine::SceneObject* child = FindChildByPath(transform, path);
        if (child == nullptr)
            return nullptr;
        T* found = child->GetComponent<T>();
        if (found == nullptr)
            ReportError("Failed to retrieve component from " + child->Name());
        return found;
    }

    // Adds a T to the object and sets the object active or inactive as `bActive` says. A null
    // object gives the error "Failed AddComponent (null)" and null.
    template <class T> static T* AddComponent(engine::SceneObject* object, bool bActive)
    {
        if (object == nullptr)
        {
            ReportError("Failed AddComponent (null)");
            return nullptr;
        }
        T* added = object->AddComponent<T>();
        if (added == nullptr)
        {
            ReportError("Failed AddComponent (" + object->Name() + ")");
            return nullptr;
        }
        object->SetActive(bActive);
        return added;
    }

    // Adds to `destination` a copy of `source` (its exact type and every value it carries), made
    // by the component's own Clone since the engine has no reflection. Null, with an error line,
    // when either is null or the class cannot be cloned; null also when the copy is not a T.
    template <class T>
    static T* CopyComponent(const engine::Component* source, engine::SceneObject* destination)
    {
        engine::Component* copy = CopyComponentUntyped(source, destination);
        return dynamic_cast<T*>(copy);
    }

private:
    template <class T> static void CollectBelow(engine::SceneObject* object, std::vector<T*>& list)
    {
        if (T* own = object->GetComponent<T>())
        {
            list.push_back(own);
            return;
        }
        for (engine::SceneObject* child : object->Children())
            CollectBelow(child, list);
    }

    template <class T>
    static T* ComponentOf(engine::SceneObject* object, std::string_view name, bool addComponent)
    {
        T* found = object->GetComponent<T>();
        if (found == nullptr && addComponent)
            found = object->AddComponent<T>();
        if (found == nullptr)
            ReportError("Not found Component of " + std::string(name));
        return found;
    }

    static engine::Component* CopyComponentUntyped(const engine::Component* source,
                                                   engine::SceneObject* destination);
    static void ReportMissingObject(std::string_view name);
    static void ReportError(const std::string& text);
};
