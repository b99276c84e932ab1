#pragma once

#include "engine/runtime/ComponentKind.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine
{

class SceneObject;
class CloneMap;
class PropertyReader;

// Identifies one timed call made with a callback; 0 means "none".
using TimedCallId = uint64_t;

namespace detail
{
std::string DemangledName(const std::type_info& type);
} // namespace detail

// The demangled class name of T ("QeGlobalObject", "engine::Foo"), as Component::TypeName gives
// for an instance; for naming objects made for a type.
template <class T> std::string TypeNameOf()
{
    return detail::DemangledName(typeid(T));
}

// A script attached to a scene object. Derive from it and override the hooks you need.
//
// Lifecycle, and the order rule of each hook:
// - Awake: once, when the component is first active in the hierarchy: inside AddComponent when
//   the object is active, else on the object's first activation. On an activation the subtree
//   is visited parent first, depth-first in child order, components in their order; each
//   component gets Awake and then (when enabled) OnEnable before the next one.
// - OnEnable: each time the component becomes enabled while active in the hierarchy (same order
//   as Awake).
// - Start: once, before the component's first FixedUpdate or Update. Start passes run at the
//   beginning of every fixed step and before Update, for the components enabled since, in the
//   order they became enabled. A component made during Update or later in the frame (scene
//   entries run last) starts in the next frame, when everything built with it exists.
// - FixedUpdate, Update, LateUpdate: every fixed step / frame while enabled and active, in the
//   order the components were created.
// - OnDisable: when the component stops being enabled and active (disabled, object or parent
//   deactivated, destroyed). On a deactivation the subtree is visited children first (the
//   reverse of activation: deepest and last child first), components in reverse order.
// - OnDestroy: once, when the component is torn down, if it ever had Awake. For a destroyed
//   subtree, children first as OnDisable, each object's components after its children.
// - OnApplicationPause, OnApplicationFocus, OnApplicationQuit: on every enabled component active
//   in the hierarchy, in creation order.
// An exception thrown by a hook is logged and the frame goes on.
//
// The component's routines stop for good when its object becomes inactive in the hierarchy or
// when it is destroyed; disabling the component alone does not stop them. Timed calls stop only
// when they are cancelled or the component is destroyed.
class Component : public Object
{
public:
    ~Component() override;

    // The object the component is attached to; null only before it is added.
    SceneObject* Owner() const { return _owner; }
    // The owner's name (empty before the component is added).
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }

    // The class name of the dynamic type, demangled ("QeGlobalObject", "engine::Foo").
    virtual std::string TypeName() const;

    // ---- Templates and cloning ----

    // Reads the component's properties from its object template entry through the reader, which
    // remembers every key asked for: the template loader warns about the keys of the entry that
    // no override asked for ("type" and "enabled" are the loader's own). An override that reads
    // its base's keys calls the base first. Runs before the component is added, so Awake sees
    // the values. A bad value is logged by the reader and the default kept.
    virtual void ReadProperties(const PropertyReader& read);
    // A copy of the component for cloning a live subtree, or null when the class cannot be
    // cloned (the default; the clone then goes without it and a warning is logged). Clonable
    // classes return std::make_unique<Derived>(*this): the base copy constructor copies only
    // Enabled, never the runtime state (owner, routines, timed calls, lifecycle).
    virtual std::unique_ptr<Component> Clone() const;
    // Called on each component of a clone, after the whole subtree has been copied and before
    // any of it wakes, to point references into the copied subtree at the copies.
    virtual void RemapReferences(const CloneMap& map);

    // ---- Named calls (see NamedCallTable) ----

    // The allow-list of the dynamic type; null (the default) allows nothing.
    virtual const NamedCallTable* NamedCalls() const;
    // Runs the operation of that name on this component. A routine it returns is started here.
    // False when the class does not declare the name (or the argument does not fit; logged).
    bool CallNamed(std::string_view name, const CallArg& arg = {});

    // ---- Routines (see Routine) ----

    // Starts (or restarts) the routine on this component and runs it synchronously up to its
    // first wait; returns the same handle. Logged and ignored when the object is inactive in the
    // hierarchy, the component is destroyed, or the routine runs already.
    Routine StartRoutine(Routine routine);
    // Starts the routine-returning operation of that name from the allow-list; the routine
    // carries the name for StopRoutine(name). An empty handle when no such operation exists.
    Routine StartRoutineNamed(std::string_view name, const CallArg& arg = {});
    // Stops the routine if it runs on this component.
    void StopRoutine(const Routine& routine);
    // Stops every routine on this component started by that name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // ---- Timed calls (scaled game time; never in the frame they were set up in) ----

    // Calls `call` once after delaySeconds. The call is held by this component: it is dropped
    // when the component is destroyed.
    TimedCallId Invoke(std::function<void()> call, double delaySeconds);
    // Calls after delaySeconds and then every intervalSeconds (> 0), at most once per frame; a
    // long frame skips the runs it missed. A non-positive interval is logged and gives 0.
    TimedCallId InvokeRepeating(std::function<void()> call, double delaySeconds, double intervalSeconds);
    // As InvokeRepeating, with the first run at once, inside this call.
    TimedCallId InvokeRepeatingNow(std::function<void()> call, double intervalSeconds);
    // Timed calls of an allow-listed operation taking no argument; false (nothing scheduled)
    // when the class does not declare one of that name.
    bool InvokeNamed(std::string_view name, double delaySeconds);
    bool InvokeRepeatingNamed(std::string_view name, double delaySeconds, double intervalSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    void CancelInvoke(TimedCallId id);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking(TimedCallId id) const;

    // ---- Lookups on the owner (null before the component is added) ----

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // This component as a T (a class it is or derives from, or an interface it implements), or
    // null; the answer comes from the class's kind table, not a dynamic_cast.
    template <class T> T* As();
    template <class T> const T* As() const { return const_cast<Component*>(this)->As<T>(); }

protected:
    Component();
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults of the three per-frame hooks do nothing, and tell the runtime the component's
    // class has no such hook, so the passes leave the component out from then on. An override
    // therefore never calls them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();

    // Takes the component out of the Update pass (false) or puts it back in (true, the start),
    // for a class whose Update has nothing to do until something it is told of happens (a tween
    // starting, an anchor mode chosen): with thousands of such components a frame goes by without
    // touching them. The pass reads the flag when it reaches the component, so one put back during
    // the pass by an earlier component still runs in it. Only for a class whose Update is final:
    // a subclass's own Update would be left out too.
    void SetUpdateWanted(bool wanted);
    bool UpdateWanted() const { return !_updateIdle; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    friend class SceneObject;
    friend void detail::AttachToKind(Component& component);
    friend void detail::DetachFromKind(Component& component);

    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    bool ScheduleNamedTimedCall(std::string_view name, double delay, double interval, bool repeating);

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;      // Awake has run (or is running)
    bool _live = false;        // OnEnable has run and OnDisable has not since
    bool _started = false;     // Start has run (or is running)
    bool _startQueued = false; // waiting in the runtime's pending-start list
    bool _updateIdle = false;  // left out of the Update pass (SetUpdateWanted)
    size_t _slot = kNoSlot;    // index in the runtime's creation-order list
    // The class's kind (learnt when the component is first added) and the component's place in
    // the kind's list of attached components.
    detail::ComponentKind* _kind = nullptr;
    size_t _kindSlot = kNoSlot;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
};

} // namespace engine

#include "engine/runtime/SceneObject.h"
