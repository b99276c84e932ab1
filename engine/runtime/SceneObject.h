#pragma once

#include "engine/math/Affine3.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

// How a copy (of a template or of a live subtree) is placed.
struct InstantiateOptions
{
    // The copy's name; empty keeps the source's name (no "(Clone)" suffix is added).
    // (Every member has a default initializer so designated initializers may name any subset.)
    std::string name{};
    // The copy's own active state; unset keeps the source's. An inactive copy defers Awake of
    // its components to its first activation.
    std::optional<bool> active = std::nullopt;
};

// Original object -> copy, for the objects and components of one clone.
class CloneMap
{
public:
    // The copy of the object if it lies in the cloned subtree, else the object itself (a
    // reference out of the subtree keeps pointing at the original).
    template <class T> T* Map(T* original) const
    {
        if (original == nullptr)
            return nullptr;
        auto found = _copies.find(static_cast<const Object*>(original));
        return found == _copies.end() ? original : dynamic_cast<T*>(found->second);
    }
    template <class T> Ref<T> Map(const Ref<T>& original) const { return Ref<T>(Map(original.Get())); }

    void Add(const Object* original, Object* copy) { _copies[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

class SceneObject;
void DontDestroyOnLoad(SceneObject* object);

// A node of the object tree: a name, a parent and ordered children, a transform, an active
// state, a tag and a layer, and components. Create with SceneObject::Create; the runtime owns
// roots and each object owns its children and components. Main thread only.
class SceneObject final : public Object
{
public:
    // Creates an active object at the end of the parent's children (a root in the active scene
    // when parent is null), with an identity local transform and the parent's layer.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // ---- Hierarchy ----

    SceneObject* Parent() const { return _parent; }
    // The top of this object's tree (itself for a root).
    SceneObject* Root();
    size_t ChildCount() const { return _children.size(); }
    // The child at that index, or null when out of range.
    SceneObject* Child(size_t index) const;
    // A snapshot of the children in order; safe to iterate while the tree changes.
    std::vector<SceneObject*> Children() const;
    // Moves the object under `parent` (to the end of its children), or to the roots when null.
    // worldPositionStays keeps the world position, rotation and scale; false keeps the local
    // values. Parenting under itself or a descendant is logged and ignored. Activation hooks run
    // when the move changes whether the subtree is active in the hierarchy.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // True when this object is `ancestor` or lies below it.
    bool IsChildOf(const SceneObject* ancestor) const;
    int SiblingIndex() const;
    // Moves the object among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // ---- Lookups (names compare exactly; a miss gives null) ----

    // The object at a relative path of child names below this one, "a/b/c"; inactive objects
    // count. The empty path gives this object; an empty segment ("a//b") gives null.
    SceneObject* Find(std::string_view path) const;
    // The first object at or below this one with that name: this object, then each child with
    // its whole subtree before the next child. Inactive objects count.
    SceneObject* FindDescendant(std::string_view name);
    // Every object at or below this one with that name, in the same order (also below a match).
    std::vector<SceneObject*> FindDescendants(std::string_view name);

    enum class Visit
    {
        Continue,     // go on, below this object too
        SkipChildren, // go on, but not below this object
        Stop,         // end the walk
    };
    // Visits this object and its descendants depth-first in child order (parent first). The walk
    // reads children as they are when reached.
    void ForEachInSubtree(const std::function<Visit(SceneObject&)>& visit);

    // ---- Active state ----

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs Awake/OnEnable (or OnDisable, and stops routines) on the subtree's components whose
    // state changes; see Component for the order.
    void SetActive(bool active);

    // ---- Tag and layer ----

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    // Layers are 0..31; other values are logged and ignored.
    void SetLayer(int layer);
    // Sets the layer of this object and its whole subtree.
    void SetLayerRecursively(int layer);

    // ---- Transform (local values are relative to the parent) ----

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);

    // World values are kept: moving, rotating, scaling or re-parenting an object marks it and
    // its subtree stale, and a read works out again only what is stale, from the nearest
    // ancestor that is not (so reading deep in a tree whose parents stay costs a field read).
    Vector3 Position() const { return World().position; }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const { return World().rotation; }
    void SetRotation(const Quaternion& world);
    // The world scale, ignoring the skew a rotated parent with uneven scale would add.
    Vector3 LossyScale() const { return World().lossyScale; }
    // Local point of this object -> world, and back.
    Vector3 TransformPoint(const Vector3& local) const { return World().map.Apply(local); }
    Vector3 InverseTransformPoint(const Vector3& world) const { return Inverse().Apply(world); }
    // The map of TransformPoint, for a caller that maps many points (a widget's corners).
    const Affine3& LocalToWorld() const { return World().map; }
    // The map of InverseTransformPoint.
    const Affine3& WorldToLocal() const { return Inverse(); }

    // For caches of results worked out from world transforms. The version grows whenever this
    // object's world transform may have changed (its own local position, rotation or scale, or
    // an ancestor's, was set to another value, or the object moved to another parent) and stays
    // otherwise: a result worked out at one version still holds while the version is the same.
    // Versions of all objects come from one counter, so an object made later never repeats a
    // version an earlier one showed. Kept with the world transform.
    uint64_t WorldTransformVersion() const { return World().version; }
    // The same for this object and every object below it.
    uint64_t SubtreeTransformVersion() const;

    // For caches of results worked out from a subtree in the object's own space (the bounds of
    // its widgets). Grows whenever such a result may come out otherwise: the transform of an
    // object below it changed, an object at or below it was added, removed, moved among its
    // siblings or (de)activated, a component there was added, removed, enabled or disabled, or a
    // component there said that what it shows changed (ContentChanged). The object's own
    // transform does not count: it moves the subtree, not what it holds; nor does an ancestor's
    // activation, which a cache that skips inactive objects keeps beside the version (the
    // object's ActiveInHierarchy). Versions of all objects come from the transform versions'
    // counter.
    uint64_t SubtreeContentVersion() const { return _contentStamp; }
    // Tells the tree that what this object shows may have changed in its own space (a widget's
    // size): its content version and that of every ancestor grow.
    void ContentChanged();

    // ---- Components ----

    // Adds a component of type T built from the arguments. Awake (and OnEnable) run inside
    // the call when the object is active in the hierarchy. Returns the component.
    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Adds a component made elsewhere (by a factory, a clone). Null is logged and gives null.
    Component* AddComponent(std::unique_ptr<Component> component);

    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t index) const;
    // A snapshot of the components in order.
    std::vector<Component*> Components() const;

    // The first component of type T on this object, whatever its enabled state.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then depth-first in child order. Inactive objects are skipped (with
    // their subtrees) unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false);
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
    // This object first, then each ancestor up to the root. Objects inactive in the hierarchy
    // are skipped unless includeInactive.
    template <class T> T* GetComponentInParent(bool includeInactive = false);
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false);

    // ---- Named calls (through each component's allow-list) ----

    // Calls the operation on every component of this object that declares it (enabled or not),
    // in component order. True when at least one did.
    bool SendNamedCall(std::string_view name, const CallArg& arg = {},
                       MissingCall missing = MissingCall::Ignore);
    // As SendNamedCall on this object and every descendant active in the hierarchy, parent first.
    bool BroadcastNamedCall(std::string_view name, const CallArg& arg = {},
                            MissingCall missing = MissingCall::Ignore);

    // ---- Copies and scene membership ----

    // Deep-copies this subtree (objects, their state and every clonable component) under
    // `parent` (a root when null), keeping local transforms. Components are copied with
    // Component::Clone and then RemapReferences; the copy wakes as a whole once built.
    SceneObject* Clone(SceneObject* parent, const InstantiateOptions& options = {}) const;

    // True when the object's tree survives scene loads (see DontDestroyOnLoad).
    bool IsKeptAcrossLoads() const;

private:
    friend class Runtime;
    friend class ObjectTemplate;
    friend void DontDestroyOnLoad(SceneObject*);
    explicit SceneObject(std::string name);

    // Copies are built dormant: the staged root is inactive, so nothing below it wakes until
    // FinishCopy moves it under `parent` and gives it its own active state.
    static SceneObject* CreateStagedRoot(std::string name);
    void FinishCopy(SceneObject* parent, bool active);
    void RefreshActiveInHierarchy(bool parentActive);
    // Stamps this object's transform as changed, and its ancestors' subtrees with it, and marks
    // the kept world values of its subtree stale.
    void TransformChanged();

    // The kept world values: the map of local points to world ones, the world rotation and
    // scale, and the world transform version (the latest stamp at or above the object).
    struct WorldCache
    {
        Affine3 map;
        // Where the map takes the local origin, as read most.
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale = Vector3::One();
        uint64_t version = 0;
    };
    const WorldCache& World() const
    {
        if (_worldStale) [[unlikely]]
            RefreshWorld();
        return _world;
    }
    const Affine3& Inverse() const
    {
        if (_inverseStale) [[unlikely]]
            RefreshInverse();
        return _inverse;
    }
    // Work the stale values out again from the parent's (its own first, when stale too).
    void RefreshWorld() const;
    void RefreshInverse() const;
    // Marks the kept world values of this object and its subtree stale. Below a stale object
    // everything is stale already, so the marking stops there.
    void MarkWorldStale();

    // The typed look-ups' walks (see GetComponentInChildren and GetComponentInParent).
    template <class T> T* FirstInSubtree(bool includeInactive);
    template <class T> void AllInSubtree(std::vector<T*>& out, bool includeInactive);
    template <class T> void AppendComponents(std::vector<T*>& out) const;

    // A component with its class's kind beside it, so that a look-up reads the kinds of an
    // object's components from one array without touching the components.
    struct ComponentEntry
    {
        std::unique_ptr<Component> owned;
        detail::ComponentKind* kind = nullptr;

        Component* get() const { return owned.get(); }
        Component* operator->() const { return owned.get(); }
        Component& operator*() const { return *owned; }
    };

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _keptAcrossLoads = false;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<ComponentEntry> _components;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    // When the local transform or the parent last changed, and the latest such stamp at or below
    // this object (see WorldTransformVersion).
    uint64_t _transformStamp = 0;
    uint64_t _subtreeTransformStamp = 0;
    // The latest change of what the subtree holds in the object's own space (see
    // SubtreeContentVersion).
    uint64_t _contentStamp = 0;
    // A new object has nothing kept yet.
    mutable bool _worldStale = true;
    mutable bool _inverseStale = true;
    mutable WorldCache _world;
    mutable Affine3 _inverse;
};

// Marks the tree of `object` (its root) to survive replacing scene loads. Main thread only.
void DontDestroyOnLoad(SceneObject* object);

// The first object with that exact name that is active in the hierarchy, in the loaded scene
// and among the kept objects: roots in creation order, each depth-first in child order.
SceneObject* FindActiveObject(std::string_view name);

namespace detail
{
// The roots of the loaded scene and of the kept objects, in creation order (a snapshot).
std::vector<SceneObject*> LoadedRoots();

// The kinds whose components are of lookup type `type`, among the kinds that have had a component
// attached when they were asked about; `cast` is dynamic_cast to the type, for learning a kind's
// answer from one of its components. Kept per type, and grown as kinds are learnt.
using KindCaster = const void* (*)(Component*);
const std::vector<ComponentKind*>& KindsOfType(uint32_t type, KindCaster cast);

// Of the components given (each on an object), the ones FindObjectOfType may answer: on an
// object active in the hierarchy in a tree that is not being torn down. Sorted into the order
// of a walk of the loaded roots (object by object depth-first, components in their order) when
// `sort`; else only the first of that order is left. False when there are so many that a walk
// of the tree is cheaper, and the list is left as it was.
bool KeepFindableInTreeOrder(std::vector<Component*>& candidates, bool sort);

// The attached components of the kinds of type T, or false when there are too many to order by
// hand (FindObjectOfType then walks the tree).
template <class T> bool FindableOfType(std::vector<Component*>& out, bool sort)
{
    using Plain = std::remove_cv_t<T>;
    const auto& kinds =
        KindsOfType(LookupType<Plain>(),
                    [](Component* component) -> const void* { return dynamic_cast<Plain*>(component); });
    for (const ComponentKind* kind : kinds)
        out.insert(out.end(), kind->Attached().begin(), kind->Attached().end());
    return KeepFindableInTreeOrder(out, sort);
}
} // namespace detail

// The first component of type T on an object active in the hierarchy (enabled or not), in the
// order of FindActiveObject. Null when there is none. Found through the components of the kinds
// of type T, not by walking the tree.
template <class T> T* FindObjectOfType()
{
    std::vector<Component*> found;
    if (detail::FindableOfType<T>(found, false))
        return found.empty() ? nullptr : found.front()->As<T>();
    for (SceneObject* root : detail::LoadedRoots())
    {
        if (T* first = root->GetComponentInChildren<T>(false))
            return first;
    }
    return nullptr;
}

// Every such component, in the same order.
template <class T> std::vector<T*> FindObjectsOfType()
{
    std::vector<T*> result;
    std::vector<Component*> found;
    if (detail::FindableOfType<T>(found, true))
    {
        result.reserve(found.size());
        for (Component* component : found)
            result.push_back(component->As<T>());
        return result;
    }
    for (SceneObject* root : detail::LoadedRoots())
    {
        auto below = root->GetComponentsInChildren<T>(false);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

// ---- Template definitions ----

template <class T> T* SceneObject::GetComponent() const
{
    for (const ComponentEntry& entry : _components)
    {
        if (T* typed = detail::KindCast<T>(entry.get(), *entry.kind))
            return typed;
    }
    return nullptr;
}

template <class T> void SceneObject::AppendComponents(std::vector<T*>& out) const
{
    for (const ComponentEntry& entry : _components)
    {
        if (T* typed = detail::KindCast<T>(entry.get(), *entry.kind))
            out.push_back(typed);
    }
}

template <class T> std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> result;
    AppendComponents(result);
    return result;
}

template <class T> T* SceneObject::FirstInSubtree(bool includeInactive)
{
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* found = GetComponent<T>())
        return found;
    for (size_t i = 0; i < _children.size(); ++i)
    {
        if (T* found = _children[i]->FirstInSubtree<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T> void SceneObject::AllInSubtree(std::vector<T*>& out, bool includeInactive)
{
    if (!includeInactive && !_activeInHierarchy)
        return;
    AppendComponents(out);
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->AllInSubtree<T>(out, includeInactive);
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive)
{
    return FirstInSubtree<T>(includeInactive);
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive)
{
    std::vector<T*> result;
    AllInSubtree<T>(result, includeInactive);
    return result;
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive)
{
    for (SceneObject* object = this; object != nullptr; object = object->_parent)
    {
        if (!includeInactive && !object->ActiveInHierarchy())
            continue;
        if (T* found = object->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive)
{
    std::vector<T*> result;
    for (SceneObject* object = this; object != nullptr; object = object->_parent)
    {
        if (!includeInactive && !object->ActiveInHierarchy())
            continue;
        object->AppendComponents(result);
    }
    return result;
}

template <class T> T* Component::GetComponent() const
{
    return _owner != nullptr ? _owner->GetComponent<T>() : nullptr;
}

template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _owner != nullptr ? _owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <class T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return _owner != nullptr ? _owner->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <class T> T* Component::As()
{
    if (_kind != nullptr)
        return detail::KindCast<T>(this, *_kind);
    return dynamic_cast<T*>(this);
}

} // namespace engine
