/*
 * Runs the engine's frame and owns what it works on: the tree of scene objects, the list of
 * components, routines, timed calls, deferred destroys and scene loads. Tick calls the steps in a
 * fixed order, and each step walks its list by index up to the length it had at the start, or
 * swaps the list out first, because hooks may add to it meanwhile. Frame, fixed-step and
 * end-of-frame counters stamp new waits, so a wait is not released by the pass that registered it.
 * Teardown marks objects dead and moves them to graveyards; their memory goes later in
 * FreeGraveyard. Exceptions from hooks are caught and logged, so one component does not end the
 * frame for the others.
 */
#include "engine/runtime/Runtime.h"

#include "engine/log/Log.h"
#include "engine/physics2d/TriggerWorld.h"
#include "engine/runtime/HierarchyObserver.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Time.h"
#include "engine/threading/MainThreadQueue.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <thread>

namespace engine
{

namespace
{

// Sums of frame deltas drift by a few ulps; a deadline this close counts as reached.
constexpr double kTimeEpsilon = 1e-9;
constexpr int kMaxFixedStepsPerFrame = 1000;
// Hooks that keep creating work for the same step (a Start that enables a component whose
// Start enables another ...) are cut off after this many rounds.
constexpr int kMaxRounds = 64;

void LogError(const std::string& text)
{
    Logger::Write(LogLevel::Error, text);
}

void LogWarning(const std::string& text)
{
    Logger::Write(LogLevel::Warning, text);
}

// Walks from the object up to its root and puts each parent's name in front, so Tab_Item below
// UIL_Shop gives "UIL_Shop/Tab_Item".
std::string PathOf(const SceneObject* object)
{
    if (object == nullptr)
        return "(no object)";
    std::string path = object->Name();
    for (const SceneObject* parent = object->Parent(); parent != nullptr; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return path;
}

std::string Describe(const Component& component)
{
    return component.TypeName() + " on '" + PathOf(component.Owner()) + "'";
}

// An exception_ptr can only be looked into by rethrowing it. The pointer must not be null;
// FinishRoutine checks that before it asks.
std::string WhatOf(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

} // namespace

Runtime& Runtime::Instance()
{
    static Runtime runtime;
    return runtime;
}

Runtime::Runtime() : _clock(std::make_shared<SteadyFrameClock>()), _realClock(_clock)
{
    // Times are kept relative to these first readings, so they count from zero whatever the clock
    // itself shows.
    _startReading = _clock->NowSeconds();
    _realStartReading = _startReading;
}

Runtime::~Runtime()
{
    DropAllRoutines();
    _timedCalls.clear();
    _pendingStarts.clear();
    _destroyQueue.clear();
    // The roots move to a local first, so a destructor that looks at the runtime finds no
    // half-destroyed list. No OnDisable or OnDestroy is called from here; Reset is the way to end
    // with hooks.
    auto roots = std::move(_roots);
    roots.clear();
    _objectGraveyard.clear();
    _componentGraveyard.clear();
}

// ---------------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------------

void Runtime::Tick()
{
    // A nested frame would advance the clock and the counters in the middle of a pass. Reset tests
    // the same flag.
    if (_inTick)
    {
        LogError("[Runtime] Tick called from inside a frame; ignored");
        return;
    }
    _inTick = true;

    // Read the clock: frame count, real, unscaled and scaled deltas and times for this frame.
    BeginFrame();

    // 1. Work other threads handed over (HTTP workers, socket completions), in posting order.
    //    What these jobs post runs next frame.
    try
    {
        // An exception leaving Tick would skip the line that clears _inTick, and each later Tick
        // would then be refused; what a job lets out therefore ends here.
        MainThreadQueue::Instance().Drain();
    }
    catch (...)
    {
        LogError("[Runtime] a main-thread job threw a non-standard exception");
    }

    // 2. Input: the platform layer's hook samples keys, touches and pointers for this frame.
    RunPlatformHook(_inputHook, "the input step");

    // 3. The fixed steps due by now (0..n). Each: Start of components enabled since, FixedUpdate
    //    in creation order, the 2D trigger contacts, then the routines waiting for fixed steps.
    RunFixedSteps();

    // 4. Start of components enabled since (so every component starts before its first
    //    Update), then Update in creation order.
    RunPendingStarts();
    // A component is passed over when any one bit of the mask is set in its skip byte; kDormant
    // covers those that are not live or not started yet.
    RunComponentPass(&Component::Update, kSkipsUpdate | kIdleUpdate | kDormant, "Update");

    // 5. Timed calls that are due, then routines whose wait is over: next frame, seconds of game
    //    or real time, conditions, waitables and awaited routines. A waitable completed by a
    //    routine of this step releases its waiters in this step too. Routines started in this
    //    step first resume next frame.
    RunTimedCalls();
    ResumeFrameRoutines();

    // 6. LateUpdate in creation order.
    RunComponentPass(&Component::LateUpdate, kSkipsLateUpdate | kDormant, "LateUpdate");

    // 7. Routines waiting for the end of this frame, then the platform's end-of-frame calls
    //    (what those routines asked for included).
    ResumeEndOfFrameRoutines();
    RunEndOfFrameCalls();

    // 8. Deferred destroys that are due (Destroy during this frame, delays that have passed);
    //    the memory of everything destroyed so far is released here.
    ApplyDeferredDestroys();

    // 9. Scene loads requested in an earlier frame, in request order.
    ApplySceneLoads();

    // 10. The platform layer's write-back (the preference store writes what this frame changed),
    //     after everything above that may have stored something.
    RunPlatformHook(_persistHook, "the persist step");

    // Compact the lists the passes above only marked.
    EndFrame();
    _inTick = false;
}

// Runs an optional hook of the platform layer; an empty one is skipped. A failure is logged with
// the name of the step and the frame goes on, so the hook gets its next turn as usual.
void Runtime::RunPlatformHook(const std::function<void()>& hook, const char* step)
{
    if (!hook)
        return;
    try
    {
        hook();
    }
    catch (const std::exception& e)
    {
        LogError(std::string("[Runtime] ") + step + " threw: " + e.what());
    }
    catch (...)
    {
        LogError(std::string("[Runtime] ") + step + " threw a non-standard exception");
    }
}

// Derives the frame's times from one clock reading. With the last reading at 10.0 and this one at
// 10.5, raw is 0.5, the unscaled delta is cut to the default limit of 1/3, and a time scale of 2
// makes the game delta 2/3. _realtime still moves on by the full 0.5, so waits on real time see
// the whole gap while game time does not.
void Runtime::BeginFrame()
{
    double reading = _clock->NowSeconds() - _startReading;
    // A clock that steps back gives a delta of zero instead of running game time backwards.
    double raw = std::max(0.0, reading - _realtime);
    _realtime = reading;
    _unscaledDeltaTime = std::min(raw, _maximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _gameTime += _deltaTime;
    // From here on, waits and timed calls stamped in the previous frame count as old enough to
    // run.
    ++_frame;
}

// Swaps the queue out and starts its components; whatever their Start enables lands in the emptied
// queue and is taken by the next round. Entries left after the last round stay queued for the next
// call.
void Runtime::RunPendingStarts()
{
    for (int round = 0; round < kMaxRounds && !_pendingStarts.empty(); ++round)
    {
        std::vector<Ref<Component>> pending;
        pending.swap(_pendingStarts);
        for (const Ref<Component>& ref : pending)
        {
            Component* component = ref.Get();
            if (component == nullptr)
                continue;
            // Cleared even when the component is skipped below: one that was disabled before its
            // Start can then be queued again by EnableComponent.
            component->_startQueued = false;
            if (!component->_live || component->_started || component->_tearingDown)
                continue;
            // Set before Start runs, so a Start that disables and re-enables its own component
            // does not queue a second one. A Start that throws is not repeated either.
            component->_started = true;
            RefreshDormant(*component);
            Guard(*component, "Start", [component] { component->Start(); });
        }
    }
}

void Runtime::RunFixedSteps()
{
    int steps = 0;
    while (_fixedTime + _fixedDeltaTime <= _gameTime + kTimeEpsilon)
    {
        if (++steps > kMaxFixedStepsPerFrame)
        {
            LogWarning("[Runtime] too many fixed steps in one frame; the rest are dropped");
            // Forgives the backlog; otherwise the following frames would hit the same limit again.
            _fixedTime = _gameTime;
            break;
        }
        _fixedTime += _fixedDeltaTime;
        // Counted before the hooks run, so a routine that begins a fixed-step wait inside this
        // step is stamped with this step and first counted in the next one.
        ++_fixedSteps;
        // Repeated for each step, because the previous step may have enabled components whose
        // Start must come before their first FixedUpdate.
        RunPendingStarts();
        _inFixedStep = true;
        RunComponentPass(&Component::FixedUpdate, kSkipsFixedUpdate | kDormant, "FixedUpdate");
        // The 2D triggers see where FixedUpdate left the objects.
        physics2d::TriggerWorld::Instance().Step();
        ResumeFixedRoutines();
        _inFixedStep = false;
    }
}

void Runtime::RunComponentPass(void (Component::*hook)(), uint8_t skipMask, const char* hookName)
{
    // Components created during the pass wait for the next frame (they have not started yet).
    size_t count = _components.size();
    // With thousands of components each one is a cache miss: ask for those a few steps ahead
    // while this one runs.
    constexpr size_t kPrefetchAhead = 8;
    // Most components of a large screen have nothing to do (disabled tweens, widgets without
    // per-frame work): eight skip bytes are read at once and a block in which every component is
    // skipped is passed over whole.
    const uint64_t maskBytes = 0x0101010101010101ull * skipMask;
    // Slots stay put during the pass: a component torn down leaves a null behind, and the
    // compaction waits for EndFrame.
    for (size_t i = 0; i < count; ++i)
    {
        // Only whole blocks that begin at a multiple of eight are tested. With 20 components these
        // are 0 to 7 and 8 to 15; the last four are looked at one by one.
        if ((i & 7) == 0 && i + 8 <= count)
        {
            uint64_t block;
            // Copied rather than read through a cast pointer, which would break the alignment and
            // aliasing rules for a list of bytes.
            std::memcpy(&block, _hookSkips.data() + i, sizeof block);
            // A byte that comes out as zero belongs to a component that wants this hook.
            // Subtracting one from each byte turns such a 0x00 into 0xFF, and its high bit, absent
            // from the original byte, survives the test below.
            const uint64_t kept = block & maskBytes;
            // No byte of `kept` is zero: no component of the block runs.
            if (((kept - 0x0101010101010101ull) & ~kept & 0x8080808080808080ull) == 0)
            {
                // The loop's own increment adds the eighth: from 8 this goes to 15, and the next
                // turn begins at 16.
                i += 7;
                continue;
            }
        }
        if (const size_t ahead = i + kPrefetchAhead;
            ahead < count && (_hookSkips[ahead] & skipMask) == 0 && _components[ahead] != nullptr)
            __builtin_prefetch(_components[ahead]);
        // Read from the compact list, so a component without the hook is not even touched.
        if ((_hookSkips[i] & skipMask) != 0)
            continue;
        Component* component = _components[i];
        // The skip byte says nothing about teardown, and a hook earlier in this pass may have
        // destroyed the component, so its own flags are asked before the call.
        if (component == nullptr || !component->_live || !component->_started || component->_tearingDown)
            continue;
        Guard(*component, hookName, [component, hook] { (component->*hook)(); });
    }
}

// Shrinks the lists at a point where no pass is walking them by index. Nothing before this in the
// frame moves a component's slot.
void Runtime::EndFrame()
{
    std::erase_if(_routines,
                  [](const std::shared_ptr<detail::RoutineState>& state)
                  {
                      // A routine stopped and started again within the frame is Running here and
                      // keeps its one entry.
                      if (state->status == detail::RoutineStatus::Running)
                          return false;
                      // Without this a stopped routine started again later would be taken for
                      // listed and would not be resumed after its first wait.
                      state->scheduled = false;
                      return true;
                  });
    std::erase_if(_timedCalls, [](const TimedCall& call) { return call.cancelled || !call.target; });
    // Compacts only when more than 64 slots are free and they make up more than half of the list:
    // of 200 slots, 101 must be free. Small or mostly full lists are left alone, as moving the
    // entries costs more than passing over the gaps.
    if (_freeComponentSlots > 64 && _freeComponentSlots * 2 > _components.size())
    {
        size_t kept = 0;
        for (size_t i = 0; i < _components.size(); ++i)
        {
            if (_components[i] == nullptr)
                continue;
            // Moving entries only towards the front keeps creation order, which the component
            // passes promise. The skip byte must travel with its component.
            _components[kept] = _components[i];
            _hookSkips[kept] = _hookSkips[i];
            // SetHookIdle, SkipHook and UnregisterComponent find the entry through _slot and
            // ignore a component whose slot does not point back to it, so a stale number would
            // make them do nothing.
            _components[kept]->_slot = kept;
            ++kept;
        }
        _components.resize(kept);
        _hookSkips.resize(kept);
        _freeComponentSlots = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------------------------

template <class F> void Runtime::Guard(const Component& component, const char* hookName, F&& call)
{
    // The exception ends with the hook that threw it. The component is neither disabled nor
    // destroyed and is called again in the next pass.
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        LogHookException(component, hookName, e.what());
    }
    catch (...)
    {
        LogHookException(component, hookName, "unknown exception");
    }
}

void Runtime::LogHookException(const Component& component, const char* hookName, const char* what)
{
    LogError(std::string("[Runtime] ") + hookName + " of " + Describe(component) + " threw: " + what);
}

// Calls an application-wide hook on live components in creation order. Unlike RunComponentPass it
// looks at neither the skip bytes nor _started, so a component still waiting for its Start hears
// of a pause or quit too. Components created by the hook are not visited.
void Runtime::DispatchApplicationHook(const std::function<void(Component&)>& hook, const char* hookName)
{
    size_t count = _components.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = _components[i];
        if (component == nullptr || !component->_live || component->_tearingDown)
            continue;
        Guard(*component, hookName, [&] { hook(*component); });
    }
}

void Runtime::SetApplicationPaused(bool paused)
{
    if (_paused == paused)
        return;
    // Set before the hooks run, so they read the new state, and a hook that reports the same state
    // again returns at the check above.
    _paused = paused;
    DispatchApplicationHook([paused](Component& c) { c.OnApplicationPause(paused); }, "OnApplicationPause");
    // A paused app may be killed without another word.
    if (paused)
        RunPlatformHook(_persistHook, "the persist step");
}

void Runtime::SetApplicationFocus(bool focused)
{
    if (_focused == focused)
        return;
    _focused = focused;
    DispatchApplicationHook([focused](Component& c) { c.OnApplicationFocus(focused); }, "OnApplicationFocus");
    if (!focused)
        RunPlatformHook(_persistHook, "the persist step");
}

// Ends the run in three stages: quit hooks while the whole scene still stands, teardown through
// Reset, then a last persist step. It belongs between frames, since Reset refuses to work inside
// Tick.
void Runtime::Shutdown()
{
    DispatchApplicationHook([](Component& c) { c.OnApplicationQuit(); }, "OnApplicationQuit");
    // Reset removes the hook; the teardown's OnDisable and OnDestroy may still store something.
    std::function<void()> persist = _persistHook;
    Reset();
    RunPlatformHook(persist, "the persist step");
}

void Runtime::RunMainLoop()
{
    // Frames are paced to fixed deadlines from the loop's start, so the time each sleep
    // oversleeps is made up by the next frame instead of adding up over the run.
    _pacer.Restart();
    bool wasPaused = false;
    while (!_quitRequested)
    {
        // No frame runs while paused, so game time stands still; the short sleep keeps the loop
        // from spinning and still lets it notice a quit request soon.
        if (_paused)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            wasPaused = true;
            continue;
        }
        // Time in the background is not owed to the schedule.
        if (wasPaused)
        {
            _pacer.Restart();
            wasPaused = false;
        }
        Tick();
        _pacer.WaitForNextFrame(_targetFrameRate);
    }
    // Shutdown resets _quitRequested along with the rest, so the loop can be entered again
    // afterwards.
    Shutdown();
}

// ---------------------------------------------------------------------------------------------
// Reset
// ---------------------------------------------------------------------------------------------

void Runtime::CallAtEndOfFrame(std::function<void()> call)
{
    // Calling an empty std::function would throw, so it is not queued at all.
    if (call)
        _endOfFrameCalls.push_back(std::move(call));
}

void Runtime::RunEndOfFrameCalls()
{
    // A call may ask for another one: that one waits for the next frame.
    std::vector<std::function<void()>> calls;
    calls.swap(_endOfFrameCalls);
    for (const auto& call : calls)
    {
        try
        {
            call();
        }
        catch (const std::exception& error)
        {
            LogError(std::string("[Runtime] an end-of-frame call failed: ") + error.what());
        }
        catch (...)
        {
            LogError("[Runtime] an end-of-frame call threw a non-standard exception");
        }
    }
}

// Returns the runtime to its starting state. Objects go first, while clock, scenes and registries
// are still in place, because their OnDisable and OnDestroy hooks may use them; the lists are
// cleared afterwards, which also discards what those hooks queued. Without a clock a new
// SteadyFrameClock is used, and without a real clock the frame clock serves as both.
void Runtime::Reset(std::shared_ptr<FrameClock> clock, std::shared_ptr<FrameClock> realClock)
{
    if (_inTick)
    {
        LogError("[Runtime] Reset called from inside a frame; ignored");
        return;
    }
    // False takes the roots marked by DontDestroyOnLoad as well.
    DestroyAllObjects(false);
    FreeGraveyard();

    DropAllRoutines();
    // The id counter is not set back, so an id handed out before the reset does not match a call
    // added after it.
    _timedCalls.clear();
    _destroyQueue.clear();
    _pendingStarts.clear();
    _components.clear();
    _hookSkips.clear();
    _freeComponentSlots = 0;
    _scenes.clear();
    _activeScene = -1;
    _pendingLoads.clear();
    _unloadListeners.clear();
    _loadListeners.clear();
    TemplateRegistry::Clear();
    MainThreadQueue::Instance().Clear();
    _inputHook = nullptr;
    _persistHook = nullptr;
    _endOfFrameCalls.clear();

    _realtime = 0.0;
    _deltaTime = 0.0;
    _unscaledDeltaTime = 0.0;
    _gameTime = 0.0;
    _unscaledTime = 0.0;
    _fixedTime = 0.0;
    _timeScale = 1.0;
    _fixedDeltaTime = 0.02;
    _maximumDeltaTime = 1.0 / 3.0;
    _targetFrameRate = 30;
    _frame = 0;
    _endOfFramePasses = 0;
    _fixedSteps = 0;
    _inFixedStep = false;
    _paused = false;
    _focused = true;
    _quitRequested = false;

    _clock = clock ? std::move(clock) : std::make_shared<SteadyFrameClock>();
    // Read anew for the new clock, so that the first frame's delta covers the time since this
    // reset and nothing earlier.
    _startReading = _clock->NowSeconds();
    _realClock = realClock ? std::move(realClock) : _clock;
    _realStartReading = _realClock->NowSeconds();
    _pacer = FramePacer();
}

// ---------------------------------------------------------------------------------------------
// Objects: tree, activation, teardown
// ---------------------------------------------------------------------------------------------

void Runtime::AddRoot(std::unique_ptr<SceneObject> root)
{
    _roots.push_back(std::move(root));
}

// Takes an object out of its parent's children, or out of the roots when it has no parent, and
// hands its ownership to the caller. Returns null when the list does not hold it, and then changes
// nothing. Dropping the result would destroy the whole subtree.
std::unique_ptr<SceneObject> Runtime::DetachObject(SceneObject& object)
{
    auto& siblings = object._parent != nullptr ? object._parent->_children : _roots;
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (found == siblings.end())
        return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*found);
    siblings.erase(found);
    object._parent = nullptr;
    object.MarkWorldStale();
    return owned;
}

// Takes over ownership and appends the object as the last child, or as the last root when the
// parent is null. It runs no hooks, changes no active state and sends no hierarchy notice; those
// are left to the caller.
void Runtime::AttachObject(std::unique_ptr<SceneObject> object, SceneObject* parent)
{
    object->_parent = parent;
    object->MarkWorldStale();
    if (parent != nullptr)
        parent->_children.push_back(std::move(object));
    else
        _roots.push_back(std::move(object));
}

// Gives the component the next slot in two parallel lists, the pointers and their skip bytes,
// which must keep the same length and order. The dormant bit comes last because SetHookIdle needs
// both entries; a component that is not live yet starts out dormant.
void Runtime::RegisterComponent(Component& component)
{
    component._slot = _components.size();
    _components.push_back(&component);
    _hookSkips.push_back(component._updateIdle ? kIdleUpdate : 0);
    RefreshDormant(component);
}

// Must follow each change of _live or _started: with a stale bit the component passes would leave
// a started component out.
void Runtime::RefreshDormant(const Component& component)
{
    SetHookIdle(component, kDormant, !(component._live && component._started));
}

void Runtime::SetHookIdle(const Component& component, uint8_t idleBit, bool idle)
{
    // A component without a slot, or whose slot now holds something else, is ignored, so another
    // component's byte is not touched.
    if (component._slot >= _components.size() || _components[component._slot] != &component)
        return;
    if (idle)
        _hookSkips[component._slot] |= idleBit;
    else
        _hookSkips[component._slot] &= static_cast<uint8_t>(~idleBit);
}

// Sets a skip bit and offers no way back, unlike SetHookIdle, whose bits come and go.
void Runtime::SkipHook(const Component& component, uint8_t skipBit)
{
    if (component._slot < _components.size() && _components[component._slot] == &component)
        _hookSkips[component._slot] |= skipBit;
}

void Runtime::UnregisterComponent(Component& component)
{
    // A component torn down is found by no look-up any more.
    detail::DetachFromKind(component);
    if (component._slot < _components.size() && _components[component._slot] == &component)
    {
        // Nulled rather than erased, so a pass walking the list by index neither skips nor repeats
        // a neighbour. EndFrame reclaims the slot.
        _components[component._slot] = nullptr;
        ++_freeComponentSlots;
    }
    component._slot = Component::kNoSlot;
}

void Runtime::Activate(SceneObject& root)
{
    // Snapshot first: hooks may change the tree. Each component is re-checked before its turn.
    std::vector<Ref<Component>> order;
    root.ForEachInSubtree(
        [&](SceneObject& object)
        {
            // An inactive object keeps everything below it inactive too, so its children need no
            // look.
            if (!object._activeInHierarchy)
                return SceneObject::Visit::SkipChildren;
            for (const auto& component : object._components)
                order.emplace_back(component.get());
            return SceneObject::Visit::Continue;
        });
    for (const Ref<Component>& ref : order)
    {
        Component* component = ref.Get();
        // A hook that ran earlier in this loop may have destroyed the component or switched its
        // object off again.
        if (component != nullptr && !component->_tearingDown && component->_owner->_activeInHierarchy)
            WakeComponent(*component);
    }
}

// Expects the caller to have updated _activeInHierarchy already: components whose object is still
// active are skipped, which also covers a hook that switches the object back on. Runs in the
// reverse of the collected order.
void Runtime::Deactivate(SceneObject& root)
{
    std::vector<Ref<Component>> order;
    root.ForEachInSubtree(
        [&](SceneObject& object)
        {
            for (const auto& component : object._components)
                order.emplace_back(component.get());
            return SceneObject::Visit::Continue;
        });
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        Component* component = it->Get();
        if (component == nullptr || component->_tearingDown || component->_owner->_activeInHierarchy)
            continue;
        // Done for components that are not live as well, since a disabled component on an active
        // object may host routines.
        StopRoutinesOf(*component);
        if (component->_live)
            DisableComponent(*component);
    }
}

// Awake runs once in a component's life, when its object first becomes active, even if the
// component itself is disabled. OnEnable follows only if it is enabled.
void Runtime::WakeComponent(Component& component)
{
    if (!component._awoken)
    {
        component._awoken = true;
        Guard(component, "Awake", [&component] { component.Awake(); });
    }
    // Asked after Awake, which may itself have disabled, enabled or destroyed the component or
    // switched its object off.
    if (component._enabled && !component._live && !component._tearingDown &&
        component._owner->_activeInHierarchy)
        EnableComponent(component);
}

// Makes the component live, queues its Start and calls OnEnable, so OnEnable comes before Start.
// _startQueued keeps a component that is toggled several times before its Start from being queued
// twice.
void Runtime::EnableComponent(Component& component)
{
    component._live = true;
    RefreshDormant(component);
    if (!component._started && !component._startQueued)
    {
        component._startQueued = true;
        _pendingStarts.emplace_back(&component);
    }
    Guard(component, "OnEnable", [&component] { component.OnEnable(); });
}

// _live goes first, so an OnDisable that disables its component again finds nothing to do. A Start
// still queued stays in the list, and RunPendingStarts drops it if the component is not live by
// then.
void Runtime::DisableComponent(Component& component)
{
    component._live = false;
    RefreshDormant(component);
    Guard(component, "OnDisable", [&component] { component.OnDisable(); });
}

// Destroys an object with everything below it. Each sweep stops the routines, then runs OnDisable
// on all live components, then OnDestroy, both in reverse order, so no OnDestroy of a sweep runs
// before its OnDisable calls are through. References are cut only after the last sweep, and the
// subtree then moves to the graveyard as one piece.
void Runtime::TearDownObject(SceneObject& object)
{
    if (object._tearingDown)
        return;
    // Hooks may add objects or components below the dying object; sweep until nothing new.
    for (int sweep = 0; sweep < kMaxRounds; ++sweep)
    {
        std::vector<Ref<Component>> components;
        bool newObjects = false;
        object.ForEachInSubtree(
            [&](SceneObject& node)
            {
                if (!node._tearingDown)
                {
                    node._tearingDown = true;
                    node._destroying = true;
                    newObjects = true;
                }
                for (const auto& component : node._components)
                {
                    if (!component->_tearingDown)
                        components.emplace_back(component.get());
                }
                return SceneObject::Visit::Continue;
            });
        if (components.empty() && !newObjects)
            break;
        // Routines stop first, so none resumes from inside the hooks below.
        for (const Ref<Component>& ref : components)
        {
            if (Component* component = ref.Get())
                StopRoutinesOf(*component);
        }
        for (auto it = components.rbegin(); it != components.rend(); ++it)
        {
            Component* component = it->Get();
            if (component != nullptr && component->_live)
                DisableComponent(*component);
        }
        for (auto it = components.rbegin(); it != components.rend(); ++it)
        {
            Component* component = it->Get();
            // An earlier hook of this sweep may have torn the component down by itself; its
            // OnDestroy must not run twice.
            if (component == nullptr || component->_tearingDown)
                continue;
            component->_tearingDown = true;
            component->_destroying = true;
            // A component whose object was never active has had no Awake and gets no OnDestroy.
            if (component->_awoken)
                Guard(*component, "OnDestroy", [component] { component->OnDestroy(); });
        }
    }
    object.ForEachInSubtree(
        [&](SceneObject& node)
        {
            // Left until the hooks are through, so that an OnDestroy can still reach its
            // neighbours through their Refs. From here each Ref to the subtree reads null.
            node._anchor->alive = false;
            for (const auto& component : node._components)
            {
                component->_tearingDown = true;
                component->_anchor->alive = false;
                UnregisterComponent(*component);
            }
            return SceneObject::Visit::Continue;
        });
    // Kept aside because DetachObject clears the parent; a former root has none, and nobody is
    // notified.
    SceneObject* formerParent = object._parent;
    if (auto owned = DetachObject(object))
    {
        _objectGraveyard.push_back(std::move(owned));
        if (formerParent != nullptr)
            detail::NotifyHierarchyChanged(*formerParent);
    }
}

// Destroys a single component and leaves its object standing. The steps match TearDownObject:
// routines, OnDisable, OnDestroy, then the anchor and the lists.
void Runtime::TearDownComponent(Component& component)
{
    if (component._tearingDown)
        return;
    StopRoutinesOf(component);
    if (component._live)
        DisableComponent(component);
    // Asked again because OnDisable may have destroyed this same component; the inner call has
    // then done the whole job.
    if (component._tearingDown)
        return;
    component._tearingDown = true;
    component._destroying = true;
    if (component._awoken)
        Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
    component._anchor->alive = false;
    UnregisterComponent(component);
    auto& list = component._owner->_components;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (found != list.end())
    {
        // Ownership moves to the graveyard before the entry is erased, since the component may be
        // destroying itself from one of its own methods and must outlive that call.
        _componentGraveyard.push_back(std::move(found->owned));
        list.erase(found);
        detail::NotifyHierarchyChanged(*component._owner, &component);
    }
}

void Runtime::FreeGraveyard()
{
    // Destructors run no hooks, but a routine frame released here may touch the runtime: move
    // the lists out first.
    for (int round = 0; round < kMaxRounds && (!_objectGraveyard.empty() || !_componentGraveyard.empty());
         ++round)
    {
        // What the destructors at the end of this round add to the graveyards is taken by the next
        // round.
        auto objects = std::move(_objectGraveyard);
        auto components = std::move(_componentGraveyard);
        _objectGraveyard.clear();
        _componentGraveyard.clear();
    }
}

// Tears down the roots in rounds, because OnDestroy may create new ones, and gives up with an
// error after kMaxRounds. With keepSurvivors a marked root stays together with everything below
// it.
void Runtime::DestroyAllObjects(bool keepSurvivors)
{
    for (int round = 0; round < kMaxRounds; ++round)
    {
        // Refs, as tearing down one root may destroy another that is still on the list.
        std::vector<Ref<SceneObject>> doomed;
        for (const auto& root : _roots)
        {
            if (!root->_tearingDown && !(keepSurvivors && root->_keptAcrossLoads))
                doomed.emplace_back(root.get());
        }
        if (doomed.empty())
            return;
        for (const Ref<SceneObject>& ref : doomed)
        {
            if (SceneObject* root = ref.Get())
                TearDownObject(*root);
        }
    }
    LogError("[Runtime] objects kept being created while the scene was torn down");
}

void Destroy(Object* object)
{
    Destroy(object, 0.0);
}

void Destroy(Object* object, double delaySeconds)
{
    if (object == nullptr || object->_tearingDown)
        return;
    Runtime& runtime = Runtime::Instance();
    // Marked at once, although the hooks run only when the entry falls due in
    // ApplyDeferredDestroys.
    object->_destroying = true;
    // The delay counts in scaled game time: at 12.0 a delay of 1.5 falls due at 13.5, and a time
    // scale of 0 holds it back. A negative delay counts as zero.
    runtime._destroyQueue.push_back({Ref<Object>(object), runtime._gameTime + std::max(0.0, delaySeconds)});
}

void DestroyImmediate(Object* object)
{
    // Also covers an object queued twice: the first entry tears it down, and the second arrives
    // here as null.
    if (object == nullptr || object->_tearingDown)
        return;
    Runtime& runtime = Runtime::Instance();
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
        runtime.TearDownObject(*sceneObject);
    else if (auto* component = dynamic_cast<Component*>(object))
        runtime.TearDownComponent(*component);
}

// Works in rounds so that a Destroy called from an OnDestroy still takes effect in this frame.
// Memory is released once at the end, including that of objects destroyed directly by
// DestroyImmediate.
void Runtime::ApplyDeferredDestroys()
{
    for (int round = 0; round < kMaxRounds; ++round)
    {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& pending : _destroyQueue)
        {
            // Already destroyed by other means; the entry is simply dropped.
            if (!pending.target || pending.target->_tearingDown)
                continue;
            if (pending.due <= _gameTime + kTimeEpsilon)
                due.push_back(std::move(pending));
            else
                later.push_back(std::move(pending));
        }
        // Put back before any hook runs, because those hooks may add entries to the queue.
        _destroyQueue = std::move(later);
        if (due.empty())
            break;
        for (const PendingDestroy& pending : due)
            DestroyImmediate(pending.target.Get());
    }
    FreeGraveyard();
}

void DontDestroyOnLoad(SceneObject* object)
{
    if (object == nullptr)
        return;
    // The mark sits on the root, so passing a child keeps the whole tree it belongs to at this
    // moment.
    object->Root()->_keptAcrossLoads = true;
}

std::vector<SceneObject*> detail::LoadedRoots()
{
    std::vector<SceneObject*> roots;
    roots.reserve(Runtime::Instance()._roots.size());
    for (const auto& root : Runtime::Instance()._roots)
    {
        if (!root->IsTearingDown())
            roots.push_back(root.get());
    }
    return roots;
}

// ---------------------------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------------------------

void Runtime::ApplySceneLoads()
{
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    // A load stamped in frame 7 is first carried out at the end of frame 8; one requested by a
    // hook during this step waits as well.
    for (PendingLoad& load : _pendingLoads)
        (load.stamp < _frame ? due : later).push_back(std::move(load));
    _pendingLoads = std::move(later);

    for (const PendingLoad& load : due)
    {
        auto scene = _scenes.find(load.index);
        if (scene == _scenes.end())
            continue; // unregistered by a Reset in between; nothing to build
        int from = _activeScene;
        // A copy, so a listener may subscribe or unsubscribe while the loop runs; the change shows
        // from the next load on.
        auto unloadListeners = _unloadListeners;
        for (auto& [id, listener] : unloadListeners)
        {
            try
            {
                listener(from, load.index);
            }
            catch (const std::exception& e)
            {
                LogError(std::string("[SceneManager] an unload listener threw: ") + e.what());
            }
            catch (...)
            {
                LogError("[SceneManager] an unload listener threw a non-standard exception");
            }
        }
        // The old scene goes completely, memory included, before the entry builds the new one.
        // _activeScene changes only afterwards, so hooks of the dying objects still see the old
        // index.
        DestroyAllObjects(true);
        FreeGraveyard();
        _activeScene = load.index;
        try
        {
            if (scene->second.entry)
                scene->second.entry();
        }
        catch (const std::exception& e)
        {
            LogError("[SceneManager] the entry of scene " + std::to_string(load.index) +
                     " threw: " + e.what());
        }
        catch (...)
        {
            LogError("[SceneManager] the entry of scene " + std::to_string(load.index) + " threw");
        }
        auto loadListeners = _loadListeners;
        for (auto& [id, listener] : loadListeners)
        {
            try
            {
                listener(load.index);
            }
            catch (const std::exception& e)
            {
                LogError(std::string("[SceneManager] a load listener threw: ") + e.what());
            }
            catch (...)
            {
                LogError("[SceneManager] a load listener threw a non-standard exception");
            }
        }
        // Set last, after the load listeners, and also when the entry threw: done means the
        // attempt is over.
        if (load.operation)
            load.operation->_done = true;
    }
}

// Makes a token that removes the listener with this id. It searches both lists, so an id must be
// unique across unload and load listeners together.
Subscription Runtime::ListenerToken(uint64_t id)
{
    return Subscription(
        [id]
        {
            Runtime& runtime = Runtime::Instance();
            auto sameId = [id](const auto& entry) { return entry.first == id; };
            std::erase_if(runtime._unloadListeners, sameId);
            std::erase_if(runtime._loadListeners, sameId);
        });
}

// ---------------------------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------------------------

size_t Runtime::RunningRoutineCount() const
{
    // Stopped and finished routines can stay in the list until EndFrame, so its size would count
    // too many.
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(),
                                             [](const auto& state)
                                             { return state->status == detail::RoutineStatus::Running; }));
}

// Binds a routine to its host and runs it at once up to its first wait. Refusals hand the routine
// back unchanged. The object must be active, but the component need not be enabled.
Routine Runtime::StartRoutine(Component& host, Routine routine)
{
    auto state = routine._state;
    if (!state)
        return routine;
    if (host._tearingDown || host._owner == nullptr)
    {
        LogWarning("[Routine] cannot start a routine on a destroyed component " + Describe(host));
        return routine;
    }
    if (!host._owner->_activeInHierarchy)
    {
        LogWarning("[Routine] cannot start a routine: " + Describe(host) + " is inactive");
        return routine;
    }
    switch (state->status)
    {
    case detail::RoutineStatus::Done:
        return routine;
    case detail::RoutineStatus::Running:
        LogWarning("[Routine] the routine '" + state->name + "' runs already; not started again");
        return routine;
    case detail::RoutineStatus::Idle:
    case detail::RoutineStatus::Stopped:
        break;
    }
    // A routine that stopped itself has the status Stopped while its body is still on the stack,
    // and resuming a coroutine that is not suspended is undefined.
    if (state->executing)
    {
        LogWarning("[Routine] a routine cannot restart itself while it runs");
        return routine;
    }
    state->status = detail::RoutineStatus::Running;
    state->host = &host;
    // Drops the wait a stopped routine was in, so it goes on right behind that co_await.
    state->wait = {};
    host._routines.push_back(state);
    // A routine stopped earlier in this frame is still listed; a second entry would have it looked
    // at twice per pass.
    if (!state->scheduled)
    {
        state->scheduled = true;
        _routines.push_back(state);
    }
    ResumeRoutine(state);
    return routine;
}

void Runtime::DropAllRoutines()
{
    std::vector<std::shared_ptr<detail::RoutineState>> routines;
    // Swapped out first, since destroying a routine frame runs the destructors of its locals,
    // which may call back into the runtime.
    routines.swap(_routines);
    for (auto& state : routines)
        state->scheduled = false;
    routines.clear();
}

void Runtime::StopRoutine(detail::RoutineState& state)
{
    if (state.status != detail::RoutineStatus::Running)
        return;
    state.status = detail::RoutineStatus::Stopped;
    if (Component* host = state.host.Get())
        std::erase_if(host->_routines, [&](const auto& s) { return s.get() == &state; });
    state.host.Reset();
    // An executing routine has no pending wait, as ResumeRoutine cleared it. It runs on to its
    // next co_await and stays suspended there.
    if (!state.executing)
        state.wait = {};
}

void Runtime::StopRoutinesOf(Component& host)
{
    // Taken out as a whole, so the loop does not walk a list that something else could change.
    auto routines = std::move(host._routines);
    host._routines.clear();
    for (auto& state : routines)
    {
        if (state->status == detail::RoutineStatus::Running && state->host.Get() == &host)
        {
            state->status = detail::RoutineStatus::Stopped;
            state->host.Reset();
            if (!state->executing)
                state->wait = {};
        }
    }
}

void Runtime::ResumeRoutine(const std::shared_ptr<detail::RoutineState>& state)
{
    // `state` is held by the caller, so the frame outlives its own resumption even when the
    // routine stops or destroys its host.
    state->wait = {};
    // Keeps the passes and StartRoutine from resuming this coroutine again while its body is on
    // the stack.
    state->executing = true;
    state->handle.resume();
    state->executing = false;
    // The final suspend point holds the finished frame, so it can still be asked here. A body that
    // threw arrives here too, with the exception stored in state->error.
    if (state->handle.done())
        FinishRoutine(*state);
}

void Runtime::FinishRoutine(detail::RoutineState& state)
{
    Component* host = state.host.Get();
    if (state.error)
    {
        LogError("[Routine] '" + state.name + "' on " + (host != nullptr ? Describe(*host) : "(no host)") +
                 " ended by an exception: " + WhatOf(state.error));
        state.error = nullptr;
    }
    // Set before the waiters go on, so they and any later await see the routine as ended.
    state.status = detail::RoutineStatus::Done;
    state.wait = {};
    if (host != nullptr)
        std::erase_if(host->_routines, [&](const auto& s) { return s.get() == &state; });
    state.host.Reset();
    // Release the frame (and what its locals hold) now rather than with the last handle.
    if (state.handle)
    {
        state.handle.destroy();
        // The destructor of RoutineState would otherwise destroy the frame a second time.
        state.handle = nullptr;
    }
    // Routines waiting on this one go on right away, in the same step.
    std::vector<std::shared_ptr<detail::RoutineState>> waiters;
    // Collected before any is resumed, because a resumed waiter may start routines and so grow
    // _routines. Chains unwind by recursion: if A waits on B and B on C, the end of C resumes B,
    // and if B then ends, A.
    for (const auto& other : _routines)
    {
        if (other->status == detail::RoutineStatus::Running && !other->executing &&
            other->wait.kind == detail::WaitKind::Routine && other->wait.awaited.get() == &state)
            waiters.push_back(other);
    }
    for (const auto& waiter : waiters)
    {
        // A waiter resumed just before may have stopped this one or moved it on to another wait.
        if (waiter->status == detail::RoutineStatus::Running && !waiter->executing &&
            waiter->wait.kind == detail::WaitKind::Routine && waiter->wait.awaited.get() == &state)
            ResumeRoutine(waiter);
    }
}

// Ends a routine whose predicate or waitable threw while it was polled. The coroutine is suspended
// and is not resumed; its frame is destroyed where it stands, and routines awaiting it go on as
// after a normal end.
void Runtime::FailRoutine(detail::RoutineState& state, const char* what)
{
    state.error = nullptr;
    Component* host = state.host.Get();
    LogError("[Routine] '" + state.name + "' on " + (host != nullptr ? Describe(*host) : "(no host)") +
             " ended: its wait threw: " + what);
    FinishRoutine(state);
}

bool Runtime::IsWaitSatisfied(detail::RoutineState& state)
{
    const detail::RoutineWait& wait = state.wait;
    switch (wait.kind)
    {
    // IsDueWait has already made sure that a later frame has begun.
    case detail::WaitKind::NextFrame:
        return true;
    case detail::WaitKind::Seconds:
        // With a deadline of 10.5, a game time that rounding left 1e-10 short still counts, so the
        // wait does not cost another frame.
        return _gameTime + kTimeEpsilon >= wait.deadline;
    case detail::WaitKind::RealSeconds:
        return _realtime + kTimeEpsilon >= wait.deadline;
    case detail::WaitKind::RealClockSeconds:
        // Asked anew at each look, whereas the two cases above use values that BeginFrame fixed
        // for the frame.
        return Time::RealClockNow() + kTimeEpsilon >= wait.deadline;
    case detail::WaitKind::Until:
        // Not empty here: await_transform makes an empty predicate ready at once, so such a wait
        // is not registered. The same holds for a null waitable.
        return wait.predicate();
    case detail::WaitKind::While:
        return !wait.predicate();
    case detail::WaitKind::Waitable:
        return wait.waitable->IsDone();
    case detail::WaitKind::Routine:
        // Normally FinishRoutine has resumed the waiter already. An awaited routine that is merely
        // stopped keeps it waiting.
        return wait.awaited->status == detail::RoutineStatus::Done;
    case detail::WaitKind::None:
    case detail::WaitKind::EndOfFrame:
    case detail::WaitKind::FixedSteps:
        return false;
    }
    return false;
}

void Runtime::ResumeFrameRoutines()
{
    // A routine may complete what an earlier routine waits on (a request's own routine stores its
    // final state after its waiter was polled). The waiters of waitables that were not done get
    // further looks within this step until a look resumes none, so they see completion in the
    // frame it happens whatever the order the routines were started in. Each routine resumes at
    // most once per frame (one that resumed waits with this frame's stamp), so the looks end.
    _unfinishedWaits.clear();
    bool resumed = false;
    // Routines started during the step are appended behind this count and have already run to
    // their first wait.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i)
    {
        // A copy: the routine may start others, which grows the list while it runs.
        std::shared_ptr<detail::RoutineState> state = _routines[i];
        if (TryResumeRoutine(state))
            resumed = true;
        else if (IsDueWait(*state) && state->wait.kind == detail::WaitKind::Waitable)
            _unfinishedWaits.push_back(std::move(state));
    }
    // Say A waits on something that B, further down the list, completes. The first look finds A
    // not ready, B's resumption sets `resumed`, and the next look here releases A in the same
    // frame.
    while (resumed && !_unfinishedWaits.empty())
    {
        resumed = false;
        std::erase_if(_unfinishedWaits,
                      [&](const std::shared_ptr<detail::RoutineState>& state)
                      {
                          if (TryResumeRoutine(state))
                          {
                              resumed = true;
                              return true;
                          }
                          // Drops routines that were stopped, ended or moved on to another wait
                          // since the last look.
                          return !IsDueWait(*state) || state->wait.kind != detail::WaitKind::Waitable;
                      });
    }
    // Held only for this step: a routine's frame must not outlive its end because of this list.
    _unfinishedWaits.clear();
}

// Whether the frame step may look at this wait now. A wait begun in frame 7 carries stamp 7 and is
// first looked at in frame 8; end-of-frame and fixed-step waits have passes and counters of their
// own.
bool Runtime::IsDueWait(const detail::RoutineState& state) const
{
    if (state.status != detail::RoutineStatus::Running || state.executing)
        return false;
    const auto kind = state.wait.kind;
    return kind != detail::WaitKind::None && kind != detail::WaitKind::EndOfFrame &&
           kind != detail::WaitKind::FixedSteps && state.wait.stamp < _frame;
}

bool Runtime::TryResumeRoutine(const std::shared_ptr<detail::RoutineState>& state)
{
    if (!IsDueWait(*state))
        return false;
    bool ready = false;
    try
    {
        ready = IsWaitSatisfied(*state);
    }
    catch (const std::exception& e)
    {
        FailRoutine(*state, e.what());
        return false;
    }
    catch (...)
    {
        FailRoutine(*state, "unknown exception");
        return false;
    }
    // The predicate is user code and may have stopped the very routine it was asked for.
    if (!ready || state->status != detail::RoutineStatus::Running)
        return false;
    ResumeRoutine(state);
    return true;
}

void Runtime::ResumeEndOfFrameRoutines()
{
    // Raised before the scan: waits registered since the last pass carry the old number and are
    // released now, while a routine that awaits the end of the frame again gets the new number and
    // waits for the next frame.
    ++_endOfFramePasses;
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i)
    {
        std::shared_ptr<detail::RoutineState> state = _routines[i];
        if (state->status == detail::RoutineStatus::Running && !state->executing &&
            state->wait.kind == detail::WaitKind::EndOfFrame && state->wait.stamp < _endOfFramePasses)
            ResumeRoutine(state);
    }
}

void Runtime::ResumeFixedRoutines()
{
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i)
    {
        std::shared_ptr<detail::RoutineState> state = _routines[i];
        if (state->status != detail::RoutineStatus::Running || state->executing ||
            state->wait.kind != detail::WaitKind::FixedSteps || state->wait.stamp >= _fixedSteps)
            continue;
        // Each step counts once. A wait for 2 steps begun at step count 5 has 1 left after step 6
        // and resumes in step 7.
        state->wait.stamp = _fixedSteps;
        if (--state->wait.stepsLeft <= 0)
            ResumeRoutine(state);
    }
}

// Called from the awaiter while the coroutine suspends. It stores the wait with the current value
// of the counter that its pass compares against; mixing up the counters would release the wait too
// early or hold it back.
void detail::SuspendRoutine(RoutineState& state, RoutineWait wait)
{
    Runtime& runtime = Runtime::Instance();
    switch (wait.kind)
    {
    case WaitKind::EndOfFrame:
        wait.stamp = runtime._endOfFramePasses;
        break;
    case WaitKind::FixedSteps:
        wait.stamp = runtime._fixedSteps;
        break;
    default:
        wait.stamp = runtime._frame;
        break;
    }
    state.wait = std::move(wait);
}

void detail::StartNestedRoutine(RoutineState& waiter, const std::shared_ptr<RoutineState>& awaited)
{
    // Only a fresh routine is started. One that runs, is stopped or has ended is left as it is,
    // and the waiter just watches its status.
    if (awaited->status != RoutineStatus::Idle)
        return;
    // The host is null when the waiter was stopped during its own execution; the awaited routine
    // then stays idle.
    if (Component* host = waiter.host.Get())
        Runtime::Instance().StartRoutine(*host, Routine(awaited));
}

// ---------------------------------------------------------------------------------------------
// Timed calls
// ---------------------------------------------------------------------------------------------

TimedCallId Runtime::AddTimedCall(Component& target, std::string name, std::function<void()> call,
                                  double delay, double interval, bool repeating)
{
    TimedCall timed;
    timed.id = _nextTimedCallId++;
    timed.target = &target;
    timed.name = std::move(name);
    timed.call = std::move(call);
    timed.due = _gameTime + std::max(0.0, delay);
    timed.interval = interval;
    timed.repeating = repeating;
    // Keeps the call out of the frame in which it was added, even with no delay.
    timed.stamp = _frame;
    _timedCalls.push_back(std::move(timed));
    return _timedCalls.back().id;
}

// Runs each due call at most once per frame, in the order they were added. Calls whose component
// is gone are only marked here, and EndFrame removes them.
void Runtime::RunTimedCalls()
{
    size_t count = _timedCalls.size();
    for (size_t i = 0; i < count; ++i)
    {
        TimedCall& timed = _timedCalls[i];
        if (timed.cancelled)
            continue;
        Component* target = timed.target.Get();
        if (target == nullptr || target->_tearingDown)
        {
            timed.cancelled = true;
            continue;
        }
        if (timed.stamp >= _frame || _gameTime + kTimeEpsilon < timed.due)
            continue;
        if (timed.repeating)
        {
            // Counts from the planned time, so small delays do not add up: with an interval of
            // 0.5, a call due at 10.0 that runs at 10.1 is next due at 10.5. If it runs at 11.2
            // instead, 10.5 is already past, and the next one is set to 11.7; missed runs are not
            // made up.
            timed.due += timed.interval;
            if (timed.due <= _gameTime + kTimeEpsilon)
                timed.due = _gameTime + timed.interval;
        }
        else
        {
            // Marked before the call, so it is spent even if it throws.
            timed.cancelled = true;
        }
        // The list may grow during the call; keep a copy of what runs.
        std::function<void()> call = timed.call;
        // `timed` must not be used from here on: a call that adds another may reallocate the list
        // and leave the reference dangling.
        Guard(*target, "timed call", call);
    }
}

} // namespace engine
