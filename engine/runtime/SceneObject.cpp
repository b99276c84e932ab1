/*
 * Implements the object tree: who owns whom, which objects count as active, where they are, and
 * how they are searched, called by name and copied. A parent owns its children and the Runtime
 * owns the roots, so re-parenting passes ownership through the Runtime. Local position, rotation
 * and scale are the source values; world values and inverses are caches that a change marks stale
 * down the tree and that are rebuilt from the parent's. Changes to the active state first settle
 * the flags of the whole subtree and then let the Runtime wake or put to sleep its components.
 * Copies are assembled as an inactive root and take the same path into place.
 */
#include "engine/runtime/SceneObject.h"

#include "engine/log/Log.h"
#include "engine/runtime/HierarchyObserver.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <limits>

namespace engine
{

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent)
{
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* object = owned.get();
    // Layer and active state are taken from the parent once, at creation. A later SetLayer on the
    // parent does not reach the child.
    if (parent != nullptr)
    {
        object->_layer = parent->_layer;
        object->_activeInHierarchy = parent->_activeInHierarchy;
    }
    Runtime::Instance().AttachObject(std::move(owned), parent);
    return object;
}

SceneObject* SceneObject::Root()
{
    SceneObject* object = this;
    while (object->_parent != nullptr)
        object = object->_parent;
    return object;
}

SceneObject* SceneObject::Child(size_t index) const
{
    return index < _children.size() ? _children[index].get() : nullptr;
}

// Returns a snapshot, so the caller may add, move or remove children while looping over it. The
// pointers do not own the objects.
std::vector<SceneObject*> SceneObject::Children() const
{
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
        children.push_back(child.get());
    return children;
}

// Checks first, then reads everything that depends on the old place, moves the object, and
// corrects transform and active state for the new place. With worldPositionStays false the local
// values are kept, so the object's world transform follows the new parent.
void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    if (IsTearingDown() || (parent != nullptr && parent->IsTearingDown()))
    {
        Logger::Write(LogLevel::Error, "[SceneObject] cannot re-parent '" + _name + "' while it or '" +
                                           (parent != nullptr ? parent->_name : std::string()) +
                                           "' is being destroyed");
        return;
    }
    // IsChildOf also counts the object itself, so this refuses both self-parenting and a cycle,
    // either of which would make the walks up the parents endless.
    if (parent != nullptr && parent->IsChildOf(this))
    {
        Logger::Write(LogLevel::Error, "[SceneObject] cannot parent '" + _name +
                                           "' under itself or its descendant '" + parent->_name + "'");
        return;
    }
    // World values and the kept flag are worked out through the current parents, so they must be
    // read before the object is detached.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasKept = IsKeptAcrossLoads();
    bool wasActive = _activeInHierarchy;

    // Sent here for the place being left and again after the move for the place being joined,
    // since the notice starts from where the object is at that moment.
    detail::NotifyHierarchyChanged(*this);
    // The subtrees it leaves change as well as those it joins.
    TransformChanged();
    Runtime& runtime = Runtime::Instance();
    runtime.AttachObject(runtime.DetachObject(*this), parent);
    // A root keeps the scene membership of the tree it came from; a child follows its root.
    _keptAcrossLoads = parent == nullptr && wasKept;

    // Under another parent the world transform is another one, even when the values kept make
    // it come out the same.
    TransformChanged();
    if (worldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        SetLocalScale(parent != nullptr ? Vector3::InverseScale(worldScale, parent->LossyScale()) : worldScale);
    }
    // The flags of the whole subtree are settled before Activate or Deactivate, so hooks that run
    // there see the final state.
    RefreshActiveInHierarchy(parent == nullptr || parent->_activeInHierarchy);
    detail::NotifyHierarchyChanged(*this);
    // Moving between two active parents, or two inactive ones, changes nothing here, so no
    // component is woken or put to sleep.
    if (wasActive != _activeInHierarchy)
    {
        if (_activeInHierarchy)
            runtime.Activate(*this);
        else
            runtime.Deactivate(*this);
    }
}

// An object counts as a child of itself; a null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const
{
    if (ancestor == nullptr)
        return false;
    for (const SceneObject* object = this; object != nullptr; object = object->_parent)
    {
        if (object == ancestor)
            return true;
    }
    return false;
}

// Scans the siblings, so the cost grows with their number. A root's index is its place among all
// the Runtime's roots; -1 means the object is in neither kind of list.
int SceneObject::SiblingIndex() const
{
    const auto& siblings = _parent != nullptr ? _parent->_children : Runtime::Instance()._roots;
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index)
{
    auto& siblings = _parent != nullptr ? _parent->_children : Runtime::Instance()._roots;
    int current = SiblingIndex();
    if (current < 0)
        return;
    // Out-of-range requests go to the nearest end: among 4 siblings, 9 becomes 3 and -2 becomes 0.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current)
        return;
    detail::NotifyHierarchyChanged(*this);
    // The pointer is moved out first, so erase destroys an empty slot and not the object. The
    // target counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives B
    // C A D.
    auto owned = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(owned));
    detail::NotifyHierarchyChanged(*this);
}

void SceneObject::SetAsLastSibling()
{
    // Relies on SetSiblingIndex clamping to the last place.
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Follows child names separated by slashes, relative to this object, and finds inactive objects
// too. An empty path gives the object itself, hence the const_cast.
SceneObject* SceneObject::Find(std::string_view path) const
{
    auto* current = const_cast<SceneObject*>(this);
    if (path.empty())
        return current;
    size_t start = 0;
    while (true)
    {
        size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A leading, trailing or doubled slash produces an empty segment, so "a/" finds nothing
        // even when "a" exists.
        if (segment.empty())
            return nullptr;
        SceneObject* next = nullptr;
        for (const auto& child : current->_children)
        {
            // The first child of that name is taken and never reconsidered: with two children "a"
            // of which only the second has a "b", "a/b" gives null.
            if (child->_name == segment)
            {
                next = child.get();
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            return current;
        start = slash + 1;
    }
}

// The object itself is tested first, then its descendants depth first; the first match wins,
// active or not.
SceneObject* SceneObject::FindDescendant(std::string_view name)
{
    SceneObject* result = nullptr;
    ForEachInSubtree(
        [&](SceneObject& object)
        {
            if (object._name != name)
                return Visit::Continue;
            result = &object;
            return Visit::Stop;
        });
    return result;
}

std::vector<SceneObject*> SceneObject::FindDescendants(std::string_view name)
{
    std::vector<SceneObject*> result;
    ForEachInSubtree(
        [&](SceneObject& object)
        {
            if (object._name == name)
                result.push_back(&object);
            return Visit::Continue;
        });
    return result;
}

namespace
{
// Returns false when the walk was stopped.
bool Walk(SceneObject& object, const std::function<SceneObject::Visit(SceneObject&)>& visit)
{
    SceneObject::Visit result = visit(object);
    if (result == SceneObject::Visit::Stop)
        return false;
    // Skipping returns true, so the walk goes on with the next sibling, whereas Stop returns false
    // and ends the loops of every level above.
    if (result == SceneObject::Visit::SkipChildren)
        return true;
    // Index-based: a visitor may add children (seen) or remove the ones already visited.
    for (size_t i = 0; i < object.ChildCount(); ++i)
    {
        if (!Walk(*object.Child(i), visit))
            return false;
    }
    return true;
}
} // namespace

// Visits each object before its children, and children in sibling order.
void SceneObject::ForEachInSubtree(const std::function<Visit(SceneObject&)>& visit)
{
    Walk(*this, visit);
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    if (IsTearingDown())
    {
        Logger::Write(LogLevel::Error, "[SceneObject] cannot change the active state of '" + _name +
                                           "' while it is being destroyed");
        return;
    }
    // _activeSelf is the object's own setting, _activeInHierarchy the effective one. Under an
    // inactive parent, SetActive(true) changes just the first, and the components wake when the
    // parent becomes active.
    bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy(_parent == nullptr || _parent->_activeInHierarchy);
    // Told even when the state in the hierarchy stays: a list kept for an inactive subtree must
    // know once the subtree is active again.
    detail::NotifyHierarchyChanged(*this);
    if (wasActive == _activeInHierarchy)
        return;
    if (_activeInHierarchy)
        Runtime::Instance().Activate(*this);
    else
        Runtime::Instance().Deactivate(*this);
}

// Writes flags and runs no hooks; callers compare the state before and after and then call the
// Runtime. An object switched off passes false down, so its descendants become inactive while
// their own settings stay for later.
void SceneObject::RefreshActiveInHierarchy(bool parentActive)
{
    bool active = parentActive && _activeSelf;
    _activeInHierarchy = active;
    for (const auto& child : _children)
        child->RefreshActiveInHierarchy(active);
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Logger::Write(LogLevel::Error, "[SceneObject] layer " + std::to_string(layer) + " of '" + _name +
                                           "' is outside 0..31; ignored");
        return;
    }
    _layer = layer;
}

void SceneObject::SetLayerRecursively(int layer)
{
    if (layer < 0 || layer > 31)
    {
        // Lets SetLayer log the error once, before any object of the subtree is touched.
        SetLayer(layer);
        return;
    }
    ForEachInSubtree(
        [layer](SceneObject& object)
        {
            object._layer = layer;
            return Visit::Continue;
        });
}

namespace
{
// One counter serves all objects, so stamps of different objects can be compared and the larger
// one is the later change. RefreshWorld and SubtreeTransformVersion depend on this when they take
// a maximum.
uint64_t g_transformClock = 0;
} // namespace

// Stamps go to the object and upwards, while staleness goes downwards. Descendants get no stamp of
// their own; they learn of the move through their parent's version when their world values are
// rebuilt.
void SceneObject::TransformChanged()
{
    const uint64_t stamp = ++g_transformClock;
    _transformStamp = stamp;
    _subtreeTransformStamp = stamp;
    // The object's own move changes what its ancestors hold, not what it holds itself.
    for (SceneObject* at = _parent; at != nullptr; at = at->_parent)
    {
        at->_subtreeTransformStamp = stamp;
        at->_contentStamp = stamp;
    }
    MarkWorldStale();
}

// Marks a change that moves nothing: the object and its ancestors get a new content stamp, and the
// cached world values stay valid.
void SceneObject::ContentChanged()
{
    const uint64_t stamp = ++g_transformClock;
    for (SceneObject* at = this; at != nullptr; at = at->_parent)
        at->_contentStamp = stamp;
}

void SceneObject::MarkWorldStale()
{
    // Stopping here is right because below a stale object everything is stale already: rebuilding
    // a child's world values reads the parent's first. Repeated moves with no read in between
    // therefore walk the subtree once.
    if (_worldStale)
        return;
    _worldStale = true;
    _inverseStale = true;
    for (const auto& child : _children)
        child->MarkWorldStale();
}

void SceneObject::RefreshWorld() const
{
    const Affine3 local = Affine3::FromLocal(_localPosition, _localRotation, _localScale);
    if (_parent == nullptr)
    {
        _world.map = local;
        _world.rotation = _localRotation;
        _world.lossyScale = _localScale;
        _world.version = _transformStamp;
    }
    else
    {
        // Going through World() and not the cached field brings stale ancestors up to date first.
        const WorldCache& above = _parent->World();
        _world.map = above.map.After(local);
        _world.rotation = above.rotation * _localRotation;
        // Scales are multiplied level by level without regard to rotation, so under a rotated,
        // unevenly scaled parent this can differ from what the full map does.
        _world.lossyScale = Vector3::Scale(above.lossyScale, _localScale);
        // A parent's move must show as a new version here too: with an own stamp of 5 and a parent
        // version of 9, the result is 9.
        _world.version = std::max(_transformStamp, above.version);
    }
    _world.position = _world.map.Offset();
    _worldStale = false;
}

void SceneObject::RefreshInverse() const
{
    // A stale world value always has a stale inverse beside it, which MarkWorldStale relies on:
    // the world values are refreshed first so that the inverse is never the only fresh one.
    if (_worldStale)
        RefreshWorld();
    const Affine3 local = Affine3::FromLocalInverse(_localPosition, _localRotation, _localScale);
    // Undoing runs in reverse order: a world point passes the parent's inverse first, then the
    // local one.
    _inverse = _parent == nullptr ? local : local.After(_parent->Inverse());
    _inverseStale = false;
}

// The values are stored even when they compare equal (0 and -0), so what is read back is what
// was set; only a different value is a change.
void SceneObject::SetLocalPosition(const Vector3& position)
{
    const bool changed = !(position == _localPosition);
    _localPosition = position;
    if (changed)
        TransformChanged();
}

void SceneObject::SetLocalRotation(const Quaternion& rotation)
{
    const bool changed = !(rotation == _localRotation);
    _localRotation = rotation;
    if (changed)
        TransformChanged();
}

void SceneObject::SetLocalScale(const Vector3& scale)
{
    const bool changed = !(scale == _localScale);
    _localScale = scale;
    if (changed)
        TransformChanged();
}

// The subtree stamp covers moves of the object and below it, but a move of an ancestor does not
// touch it, so the parent's world version is added in. Stamps 4 and 7 give 7.
uint64_t SceneObject::SubtreeTransformVersion() const
{
    return _parent != nullptr ? std::max(_subtreeTransformStamp, _parent->WorldTransformVersion())
                              : _subtreeTransformStamp;
}

void SceneObject::SetPosition(const Vector3& world)
{
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(world) : world);
}

void SceneObject::SetRotation(const Quaternion& world)
{
    // World rotation is the parent's times the local one, so the local one is the parent's inverse
    // times the world value, in that order.
    SetLocalRotation(_parent != nullptr ? _parent->Rotation().Inverse() * world : world);
}

// Takes ownership and returns a plain pointer to the component; null input is logged and gives
// null.
Component* SceneObject::AddComponent(std::unique_ptr<Component> component)
{
    if (!component)
    {
        Logger::Write(LogLevel::Error, "[SceneObject] AddComponent on '" + _name + "' with no component");
        return nullptr;
    }
    Component* added = component.get();
    // Owner, kind and list entry are in place before the component is registered and woken, so its
    // first hooks can already use its object and siblings.
    added->_owner = this;
    detail::ComponentKind& kind = detail::KindOf(*added);
    added->_kind = &kind;
    _components.push_back({std::move(component), &kind});
    detail::AttachToKind(*added);
    detail::NotifyHierarchyChanged(*this, added);
    Runtime& runtime = Runtime::Instance();
    runtime.RegisterComponent(*added);
    // On an inactive object the component is registered but stays asleep until the object is
    // activated.
    if (_activeInHierarchy && !IsTearingDown())
        runtime.WakeComponent(*added);
    return added;
}

Component* SceneObject::ComponentAt(size_t index) const
{
    return index < _components.size() ? _components[index].get() : nullptr;
}

std::vector<Component*> SceneObject::Components() const
{
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (const auto& component : _components)
        components.push_back(component.get());
    return components;
}

bool SceneObject::SendNamedCall(std::string_view name, const CallArg& arg, MissingCall missing)
{
    // A called component may destroy others or add new ones to this object, so the loop runs over
    // weak handles collected beforehand. Destroyed ones are skipped and new ones are not called.
    std::vector<Ref<Component>> targets;
    for (const auto& component : _components)
        targets.emplace_back(component.get());
    bool handled = false;
    for (const Ref<Component>& target : targets)
    {
        // The call stands left of the ||, so an earlier success does not keep the remaining
        // components from being called.
        if (Component* component = target.Get())
            handled = component->CallNamed(name, arg) || handled;
    }
    if (!handled && missing == MissingCall::Log)
        Logger::Write(LogLevel::Warning,
                      "[SceneObject] no component of '" + _name + "' declares '" + std::string(name) + "'");
    return handled;
}

bool SceneObject::BroadcastNamedCall(std::string_view name, const CallArg& arg, MissingCall missing)
{
    std::vector<Ref<SceneObject>> targets;
    ForEachInSubtree(
        [&](SceneObject& object)
        {
            // An inactive object hides its whole subtree from the broadcast, this object included.
            // Activity is judged once, before the first call, so one deactivated by a call still
            // gets its own.
            if (!object._activeInHierarchy)
                return Visit::SkipChildren;
            targets.emplace_back(&object);
            return Visit::Continue;
        });
    bool handled = false;
    for (const Ref<SceneObject>& target : targets)
    {
        // Ignore keeps objects without the call quiet; the one warning below speaks for the whole
        // subtree.
        if (SceneObject* object = target.Get())
            handled = object->SendNamedCall(name, arg, MissingCall::Ignore) || handled;
    }
    if (!handled && missing == MissingCall::Log)
        Logger::Write(LogLevel::Warning, "[SceneObject] nothing at or below '" + _name + "' declares '" +
                                             std::string(name) + "'");
    return handled;
}

// The root's flag decides for the whole tree, which is why SetParent clears it on an object that
// becomes a child.
bool SceneObject::IsKeptAcrossLoads() const
{
    const SceneObject* object = this;
    while (object->_parent != nullptr)
        object = object->_parent;
    return object->_keptAcrossLoads;
}

SceneObject* SceneObject::Clone(SceneObject* parent, const InstantiateOptions& options) const
{
    // Build the copy under an inactive staging root so no component wakes before the whole
    // subtree exists, then move it into place and activate it in one go.
    SceneObject* copy = CreateStagedRoot(options.name.empty() ? _name : options.name);
    copy->_tag = _tag;
    copy->_layer = _layer;
    copy->_localPosition = _localPosition;
    copy->_localRotation = _localRotation;
    copy->_localScale = _localScale;
    // The fields were written directly, past the setters, so the caches have to be marked stale by
    // hand.
    copy->MarkWorldStale();

    CloneMap map;
    // The pair for the top object lets references to the original itself be remapped to the copy.
    map.Add(this, copy);
    std::vector<Component*> copiedComponents;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pending{{this, copy}};
    while (!pending.empty())
    {
        // Copied out by value, since pop_back ends the element and the pushes below may move the
        // storage. The copy is still a separate root, so this walk cannot run into it even when
        // the new parent lies inside the source.
        auto [from, to] = pending.back();
        pending.pop_back();
        for (const auto& component : from->_components)
        {
            std::unique_ptr<Component> cloned = component->Clone();
            if (!cloned)
            {
                Logger::Write(LogLevel::Warning, "[SceneObject] " + component->TypeName() + " on '" +
                                                     from->_name +
                                                     "' cannot be cloned; the copy goes without it");
                continue;
            }
            Component* added = to->AddComponent(std::move(cloned));
            map.Add(component.get(), added);
            copiedComponents.push_back(added);
        }
        for (const auto& child : from->_children)
        {
            SceneObject* childCopy = Create(child->_name, to);
            // The child's own setting is copied as it is, and the effective flag stays false until
            // FinishCopy refreshes the whole subtree.
            childCopy->_activeSelf = child->_activeSelf;
            childCopy->_activeInHierarchy = false;
            childCopy->_tag = child->_tag;
            childCopy->_layer = child->_layer;
            childCopy->_localPosition = child->_localPosition;
            childCopy->_localRotation = child->_localRotation;
            childCopy->_localScale = child->_localScale;
            childCopy->MarkWorldStale();
            map.Add(child.get(), childCopy);
            pending.emplace_back(child.get(), childCopy);
        }
    }
    // A second pass, because a component may refer to one that is copied later; the map is
    // complete only now. One that throws is logged and the rest are still remapped.
    for (Component* component : copiedComponents)
    {
        try
        {
            component->RemapReferences(map);
        }
        catch (const std::exception& e)
        {
            Logger::Write(LogLevel::Error, "[SceneObject] RemapReferences of " + component->TypeName() +
                                               " threw: " + e.what());
        }
    }
    // Without an explicit choice the copy takes the source's own setting, not its state in the
    // hierarchy, so a copy of an object hidden by its parent can come out active.
    copy->FinishCopy(parent, options.active.value_or(_activeSelf));
    return copy;
}

SceneObject* SceneObject::CreateStagedRoot(std::string name)
{
    SceneObject* root = Create(std::move(name), nullptr);
    // Set directly, without hooks: the new object has no components yet to put to sleep.
    root->_activeSelf = false;
    root->_activeInHierarchy = false;
    return root;
}

void SceneObject::FinishCopy(SceneObject* parent, bool active)
{
    // Moved while still inactive, so the components wake once, in their final place. The local
    // values are kept and now count relative to the new parent.
    SetParent(parent, false);
    SetActive(active);
}

} // namespace engine

namespace engine
{

// Returns true when the list is final: in tree order, or with sort false cut down to the first in
// that order. False means it is filtered but unordered, and the caller has to order it by walking
// the tree.
bool detail::KeepFindableInTreeOrder(std::vector<Component*>& candidates, bool sort)
{
    // Ordering by hand costs a walk up from each one and a scan of its siblings at each step:
    // past a few, one walk of the tree is cheaper.
    constexpr size_t kMostOrderedByHand = 16;
    size_t kept = 0;
    for (Component* component : candidates)
    {
        SceneObject* owner = component->Owner();
        if (owner == nullptr || !owner->ActiveInHierarchy() || owner->Root()->IsTearingDown())
            continue;
        // Compacts in place; the write position never passes the read position, so no unread
        // candidate is overwritten.
        candidates[kept++] = component;
    }
    candidates.resize(kept);
    if (candidates.size() <= 1)
        return true;
    if (candidates.size() > kMostOrderedByHand)
        return false;
    // Each one's place in a walk: its root's place among the roots, the child index at each step
    // down, then -1 (an object's components come before its children) and its index among its
    // object's components.
    std::vector<std::pair<std::vector<int>, Component*>> places;
    places.reserve(candidates.size());
    for (Component* component : candidates)
    {
        SceneObject* owner = component->Owner();
        std::vector<int> place;
        int index = 0;
        while (index < static_cast<int>(owner->ComponentCount()) && owner->ComponentAt(index) != component)
            ++index;
        // Built from the bottom up and then reversed. Component 1 on child 0 of root 2 becomes 2,
        // 0, -1, 1; a component on that child's own child 3 starts 2, 0, 3 and so sorts after it.
        place.push_back(index);
        place.push_back(-1);
        for (SceneObject* at = owner; at != nullptr; at = at->Parent())
            place.push_back(at->SiblingIndex());
        std::reverse(place.begin(), place.end());
        places.emplace_back(std::move(place), component);
    }
    if (sort)
    {
        std::sort(places.begin(), places.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < places.size(); ++i)
            candidates[i] = places[i].second;
        return true;
    }
    // Finding the smallest takes one pass, where sorting would order places that are then dropped.
    auto first = std::min_element(places.begin(), places.end(),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    candidates.assign(1, first->second);
    return true;
}

// Searches the loaded roots in turn, depth first, and returns the first match. An inactive object
// hides everything below it, and null means no active object has the name.
SceneObject* FindActiveObject(std::string_view name)
{
    for (SceneObject* root : detail::LoadedRoots())
    {
        SceneObject* found = nullptr;
        root->ForEachInSubtree(
            [&](SceneObject& object)
            {
                if (!object.ActiveInHierarchy())
                    return SceneObject::Visit::SkipChildren;
                if (object.Name() != name)
                    return SceneObject::Visit::Continue;
                found = &object;
                return SceneObject::Visit::Stop;
            });
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

} // namespace engine
