#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Tessivar
{

// Something that stands for one scene object. In this engine an object is its own transform, so
// both members answer the same object; they stay separate because scripts written against the
// interface ask for either.
class ISceneObject
{
public:
    virtual ~ISceneObject() = default;

    virtual engine::SceneObject* sceneObject() const = 0;
    virtual engine::SceneObject* transform() const = 0;
};

// A plain object (not a component) that wraps one scene object and gives it the usual lookups:
// the base of script classes that describe a piece of UI. The wrapped object is held weakly, so a
// wrapper that outlives its object answers null and does nothing instead of touching freed memory.
class QeScriptObject : public ISceneObject
{
public:
    // Throws std::invalid_argument when root is null: a wrapper without an object is a bug of the
    // code that builds it.
    explicit QeScriptObject(engine::SceneObject* root);
    ~QeScriptObject() override = default;

    engine::SceneObject* sceneObject() const override { return _sceneObject.Get(); }
    engine::SceneObject* transform() const override { return _transform.Get(); }
    void set_sceneObject(engine::SceneObject* object) { _sceneObject = object; }
    void set_transform(engine::SceneObject* object) { _transform = object; }

    // False when there is no object (or it is gone), else whether it is active in the scene.
    bool activeInHierarchy() const;
    // Sets the object's own active state; nothing when there is no object.
    void SetActive(bool active);

    // The first object at or below `transform` whose name equals `name` exactly: the transform
    // itself, then each child with its whole subtree before the next child. Null when none, or
    // when the transform is null.
    static engine::SceneObject* FindSceneObject(engine::SceneObject* transform, std::string_view name);
    template <class T> static T* FindComponent(engine::SceneObject* transform, std::string_view name)
    {
        engine::SceneObject* found = FindSceneObject(transform, name);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }

    // The engine's component operations on the wrapped object; null or empty without an object.
    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        engine::SceneObject* object = sceneObject();
        return object != nullptr ? object->AddComponent<T>(std::forward<Args>(args)...) : nullptr;
    }
    template <class T> T* GetComponent() const
    {
        engine::SceneObject* object = sceneObject();
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    template <class T> T* GetComponentInParent() const
    {
        engine::SceneObject* object = sceneObject();
        return object != nullptr ? object->GetComponentInParent<T>() : nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        engine::SceneObject* object = sceneObject();
        return object != nullptr ? object->GetComponentInChildren<T>(includeInactive) : nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        engine::SceneObject* object = sceneObject();
        return object != nullptr ? object->GetComponents<T>() : std::vector<T*>{};
    }
    template <class T> void GetComponents(std::vector<T*>& results) const
    {
        Fill(results, GetComponents<T>());
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        engine::SceneObject* object = sceneObject();
        return object != nullptr ? object->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
    }
    template <class T> void GetComponentsInChildren(bool includeInactive, std::vector<T*>& results) const
    {
        Fill(results, GetComponentsInChildren<T>(includeInactive));
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const
    {
        engine::SceneObject* object = sceneObject();
        return object != nullptr ? object->GetComponentsInParent<T>(includeInactive) : std::vector<T*>{};
    }
    template <class T> void GetComponentsInParent(bool includeInactive, std::vector<T*>& results) const
    {
        Fill(results, GetComponentsInParent<T>(includeInactive));
    }

private:
    // Filling a given list replaces what it held, as the platform's list forms do.
    template <class T> static void Fill(std::vector<T*>& results, std::vector<T*> found)
    {
        results = std::move(found);
    }

    engine::Ref<engine::SceneObject> _sceneObject;
    engine::Ref<engine::SceneObject> _transform;
};

} // namespace Tessivar
