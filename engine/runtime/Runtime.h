#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The world: every scene object, the frame loop that drives their hooks, routines and timed
// calls, the clocks, deferred destruction and scene loads. One per process, reached through
// Instance(); Reset() gives a fresh world (tests call it between cases). Everything here runs on
// the main thread; other threads hand work over through MainThreadQueue.
class Runtime
{
public:
    static Runtime& Instance();

    // Tears the whole world down (OnDisable and OnDestroy run on every live component) and
    // starts afresh on `clock` (the steady clock when null): no objects, routines, timed calls,
    // scenes, listeners, templates or queued main-thread jobs; frame 0, time 0, default time
    // settings, focused and not paused. `realClock` is what Time::RealClockNow reads, the clock
    // other processes live by: `clock` itself when null, as long as frames follow the real time;
    // an unpaced run gives its virtual frame clock and the steady clock. Not to be called from
    // inside a frame.
    void Reset(std::shared_ptr<FrameClock> clock = nullptr, std::shared_ptr<FrameClock> realClock = nullptr);

    // Runs one frame; the order of its steps is documented on the definition.
    void Tick();

    // The app's loop: ticks at Time::TargetFrameRate until RequestQuit, idling while the
    // application is paused, then Shutdown. Frames keep to fixed deadlines from the loop's start
    // (see FramePacer); the schedule starts again after a pause.
    void RunMainLoop();
    // The pacer RunMainLoop waits with (the steady clock and a sleeping thread by default; Reset
    // restores that). Tests give one on a fake clock so the loop never sleeps.
    void SetFramePacer(FramePacer pacer) { _pacer = std::move(pacer); }
    // Asks the main loop to end after the current frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // OnApplicationQuit on every live component, then Reset, then the persist hook that was
    // installed (so what the quit and destroy hooks stored is written too).
    void Shutdown();

    // Called by the platform layer when the app goes to or comes back from the background, and
    // when it loses or gains the input focus; each change runs the matching hook, and going to
    // the background or losing the focus then runs the persist hook.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _paused; }
    void SetApplicationFocus(bool focused);
    bool HasApplicationFocus() const { return _focused; }

    // The input step of the frame (the platform layer installs one; none by default).
    void SetInputHook(std::function<void()> hook) { _inputHook = std::move(hook); }
    // The write-back step of the platform layer (none by default): runs last in every frame, once,
    // and right after the components heard that the app pauses, loses the focus or quits, so what
    // they stored reaches storage before the process can be suspended or killed. Reset removes it.
    void SetPersistHook(std::function<void()> hook) { _persistHook = std::move(hook); }
    // Runs the call once at the end of a frame, right after the routines waiting for the end of
    // the frame (step 7): in this frame when asked for before or during that step, else in the
    // next one. Calls run in the order they were asked for; Reset drops those still waiting.
    // For the platform's end-of-frame work (the screen capture).
    void CallAtEndOfFrame(std::function<void()> call);

    FrameClock& Clock() { return *_clock; }
    FrameClock& RealClock() { return *_realClock; }

    // For tests and diagnostics.
    size_t RunningRoutineCount() const;
    size_t PendingDestroyCount() const { return _destroyQueue.size(); }

private:
    friend class Component;
    friend class SceneObject;
    friend class Time;
    friend class SceneManager;
    friend class ObjectTemplate;
    friend void Destroy(Object*, double);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(SceneObject*);
    friend std::vector<SceneObject*> detail::LoadedRoots();
    friend void detail::SuspendRoutine(detail::RoutineState&, detail::RoutineWait);
    friend void detail::StartNestedRoutine(detail::RoutineState&,
                                           const std::shared_ptr<detail::RoutineState>&);

    Runtime();
    // At process exit: frees everything without running hooks, objects before the lists their
    // destructors unregister from.
    ~Runtime();

    struct TimedCall
    {
        TimedCallId id = 0;
        Ref<Component> target;
        std::string name; // empty for a callback
        std::function<void()> call;
        double due = 0.0;
        double interval = 0.0;
        bool repeating = false;
        uint64_t stamp = 0;
        bool cancelled = false;
    };
    struct PendingDestroy
    {
        Ref<Object> target;
        double due = 0.0;
    };
    struct SceneInfo
    {
        std::string name;
        SceneManager::SceneEntry entry;
    };
    struct PendingLoad
    {
        int index = 0;
        std::shared_ptr<SceneLoadOperation> operation;
        uint64_t stamp = 0;
    };

    // ---- Frame steps ----
    void BeginFrame();
    void RunPendingStarts();
    void RunFixedSteps();
    // Which of the per-frame hooks a component's class leaves to Component's default, learnt
    // when the default runs (see Component): the passes skip those components.
    static constexpr uint8_t kSkipsFixedUpdate = 1;
    static constexpr uint8_t kSkipsUpdate = 2;
    static constexpr uint8_t kSkipsLateUpdate = 4;
    // Set while the component has asked to be left out of the Update pass (SetUpdateWanted).
    static constexpr uint8_t kIdleUpdate = 8;
    // Set while the component is not both live and started (disabled, inactive, waiting for its
    // Start): a screen keeps thousands of disabled tweens, and the passes skip them without
    // reading the components. Cleared whenever a component becomes live and started; the passes
    // still check the component itself, so a bit left clear costs only the read.
    static constexpr uint8_t kDormant = 16;
    // Runs the hook on each started live component whose bits share nothing with `skipMask`.
    void RunComponentPass(void (Component::*hook)(), uint8_t skipMask, const char* hookName);
    void SkipHook(const Component& component, uint8_t skipBit);
    void SetHookIdle(const Component& component, uint8_t idleBit, bool idle);
    void RefreshDormant(const Component& component);
    void RunTimedCalls();
    void ResumeFrameRoutines();
    // A routine that runs and whose wait (of the frame step's kinds) began before this frame.
    bool IsDueWait(const detail::RoutineState& state) const;
    // Resumes the routine when its wait is due and over; a failing wait check ends it (logged).
    // The caller holds `state` for the call: the routine may stop or destroy its host.
    bool TryResumeRoutine(const std::shared_ptr<detail::RoutineState>& state);
    void ResumeEndOfFrameRoutines();
    void RunEndOfFrameCalls();
    void ResumeFixedRoutines();
    void ApplyDeferredDestroys();
    void ApplySceneLoads();
    // Removes the scene listener of that id (of either kind) when the token goes.
    Subscription ListenerToken(uint64_t id);
    void EndFrame();
    // Runs a platform hook, logging what it throws.
    void RunPlatformHook(const std::function<void()>& hook, const char* step);

    // ---- Objects ----
    void AddRoot(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> DetachObject(SceneObject& object);
    void AttachObject(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void Activate(SceneObject& root);
    void Deactivate(SceneObject& root);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void TearDownObject(SceneObject& object);
    void TearDownComponent(Component& component);
    void FreeGraveyard();
    void DestroyAllObjects(bool keepSurvivors);

    // ---- Hooks ----
    template <class F> void Guard(const Component& component, const char* hookName, F&& call);
    void LogHookException(const Component& component, const char* hookName, const char* what);
    void DispatchApplicationHook(const std::function<void(Component&)>& hook, const char* hookName);

    // ---- Routines ----
    Routine StartRoutine(Component& host, Routine routine);
    void StopRoutine(detail::RoutineState& state);
    void StopRoutinesOf(Component& host);
    void ResumeRoutine(const std::shared_ptr<detail::RoutineState>& state);
    void FinishRoutine(detail::RoutineState& state);
    // Forgets every routine (their frames are released); routine frames may hold handles whose
    // destructors reach back here, so the list is emptied first.
    void DropAllRoutines();
    void FailRoutine(detail::RoutineState& state, const char* what);
    bool IsWaitSatisfied(detail::RoutineState& state);

    // ---- Timed calls ----
    TimedCallId AddTimedCall(Component& target, std::string name, std::function<void()> call, double delay,
                             double interval, bool repeating);

    std::shared_ptr<FrameClock> _clock;
    double _startReading = 0.0;
    std::shared_ptr<FrameClock> _realClock;
    double _realStartReading = 0.0;
    double _realtime = 0.0;
    double _realNowOffset = 0.0;
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _timeScale = 1.0;
    double _fixedDeltaTime = 0.02;
    double _maximumDeltaTime = 1.0 / 3.0;
    int _targetFrameRate = 30;
    uint64_t _frame = 0;
    uint64_t _endOfFramePasses = 0;
    uint64_t _fixedSteps = 0;
    bool _inFixedStep = false;
    bool _inTick = false;
    bool _paused = false;
    bool _focused = true;
    bool _quitRequested = false;
    std::function<void()> _inputHook;
    std::function<void()> _persistHook;
    std::vector<std::function<void()>> _endOfFrameCalls;
    FramePacer _pacer;

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _components; // creation order; null where destroyed
    std::vector<uint8_t> _hookSkips;     // per slot of _components: the kSkips* bits
    size_t _freeComponentSlots = 0;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    // The frame step's waiters of waitables that were not done yet (empty outside that step).
    std::vector<std::shared_ptr<detail::RoutineState>> _unfinishedWaits;
    std::vector<TimedCall> _timedCalls;
    TimedCallId _nextTimedCallId = 1;
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<std::unique_ptr<SceneObject>> _objectGraveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;

    std::map<int, SceneInfo> _scenes;
    int _activeScene = -1;
    std::vector<PendingLoad> _pendingLoads;
    uint64_t _nextListenerId = 1;
    std::vector<std::pair<uint64_t, SceneManager::UnloadListener>> _unloadListeners;
    std::vector<std::pair<uint64_t, SceneManager::LoadListener>> _loadListeners;
};

} // namespace engine
