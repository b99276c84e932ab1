#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Waitable.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine
{

class Component;

// ---- What a routine can wait on (co_await one of these) ----
//
// Frame and time waits always suspend until a later frame. Condition waits (WaitUntil,
// WaitWhile, a Waitable) test their condition at once and do not suspend when it already holds;
// otherwise they are tested once per frame in the routine step (a Waitable also after other
// routines of that step resumed, so it is seen done in the frame it became so, whichever routine
// completed it). Awaiting a Routine starts it on
// the waiter's host when it was never started; the waiter goes on right after it ends (in the
// same step), at once when it has ended already, and never while it is stopped. A wait is a
// plain value: one WaitForSeconds object may be awaited many times, each wait starting afresh.

// Resumes in the routine step of the next frame.
struct NextFrame
{
};
// Resumes in the first routine step at which `seconds` of scaled game time have passed
// (never in the frame the wait began). With a time scale of 0 it waits until the scale changes.
struct WaitForSeconds
{
    double seconds = 0.0;
};
// As WaitForSeconds, on the real clock: ignores the time scale.
struct WaitForSecondsRealtime
{
    double seconds = 0.0;
};
// As WaitForSecondsRealtime, on the clock other processes live by (Time::RealClockNow): for a
// wait that gives a peer its time (a ping's interval, the pause before a reconnect), which an
// unpaced run must not shorten.
struct WaitForRealClockSeconds
{
    double seconds = 0.0;
};
// Resumes in the end-of-frame step of this frame (of the next one when awaited in that step).
struct WaitForEndOfFrame
{
};
// Resumes right after the FixedUpdate pass of the `steps`-th fixed step from now.
struct WaitForFixedUpdate
{
    int steps = 1;
};
// Resumes once the predicate returns true. A null predicate does not wait.
struct WaitUntil
{
    std::function<bool()> predicate;
};
// Resumes once the predicate returns false. A null predicate does not wait.
struct WaitWhile
{
    std::function<bool()> predicate;
};

namespace detail
{

enum class WaitKind
{
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    RealClockSeconds,
    EndOfFrame,
    FixedSteps,
    Until,
    While,
    Waitable,
    Routine,
};

class RoutineState;

struct RoutineWait
{
    WaitKind kind = WaitKind::None;
    double deadline = 0.0;                 // Seconds, RealSeconds, RealClockSeconds
    int stepsLeft = 0;                     // FixedSteps
    uint64_t stamp = 0;                    // frame, end-of-frame pass or fixed step at registration
    std::function<bool()> predicate;       // Until, While
    std::shared_ptr<Waitable> waitable;    // Waitable
    std::shared_ptr<RoutineState> awaited; // Routine
};

enum class RoutineStatus
{
    Idle,    // created, never started
    Running, // started, waiting or executing
    Stopped, // stopped (by hand or with its host); can be started again
    Done,    // ran to its end, or ended by an exception
};

class RoutineState
{
public:
    ~RoutineState();

    std::coroutine_handle<> handle;
    RoutineStatus status = RoutineStatus::Idle;
    Ref<Component> host;
    std::string name;
    RoutineWait wait;
    bool executing = false;
    bool scheduled = false; // in the scheduler's list
    std::exception_ptr error;
};

// Called by the awaiters; implemented by the scheduler.
void SuspendRoutine(RoutineState& state, RoutineWait wait);
// Starts `awaited` on the host of `waiter` when it was never started; used by `co_await routine`.
void StartNestedRoutine(RoutineState& waiter, const std::shared_ptr<RoutineState>& awaited);

struct WaitAwaiter
{
    RoutineState* state;
    RoutineWait wait;
    bool ready;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) { SuspendRoutine(*state, std::move(wait)); }
    void await_resume() const noexcept {}
};

} // namespace detail

// A routine: a C++20 coroutine that runs on the main thread, hosted by a component.
//
//     engine::Routine Blink(engine::Ref<engine::SceneObject> lamp, int times)  // a component member
//     {
//         for (int i = 0; i < times && lamp; ++i)
//         {
//             lamp->SetActive(!lamp->ActiveSelf());
//             co_await engine::WaitForSeconds{0.5};
//         }
//     }
//     StartRoutine(Blink(lampObject, 3));
//
// Calling a routine function only creates the routine; Component::StartRoutine runs it at once,
// synchronously, up to its first wait, and the scheduler resumes it after that. A Routine is a
// shared handle: copies refer to the same routine, which keeps its arguments and position.
// A stopped routine started again continues from where it stopped (its pending wait is
// dropped); one that has run to its end does nothing when started again.
//
// Lambdas used as routines must not capture: the captures live in the lambda, not in the
// routine. Pass what the routine needs as parameters. After every co_await re-read weak handles
// before touching the scene: anything may have been destroyed meanwhile.
//
// GCC 12 destroys a lambda temporary twice when it is built inside a co_await expression and
// captures an object with a destructor by copy (`co_await engine::WaitUntil{[name] {...}}`), an
// ASan use-after-free. Name the wait first (`const engine::WaitUntil ready{...}; co_await ready;`).
class Routine
{
public:
    class promise_type;

    Routine() = default;

    // False for a default-constructed handle.
    bool IsValid() const { return _state != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Started and neither stopped nor finished.
    bool IsRunning() const;
    // Ran to its end (or was ended by an exception).
    bool IsDone() const;
    bool IsStopped() const;
    // Stops the routine wherever it runs; it stays where it is and may be started again.
    void Stop() const;
    // The name given by Component::StartRoutineNamed, else empty.
    const std::string& Name() const;
    // The component the routine runs on, or null.
    Component* Host() const;

    bool operator==(const Routine& other) const { return _state == other._state; }

private:
    friend class Component;
    friend class Runtime;
    friend void detail::StartNestedRoutine(detail::RoutineState&,
                                           const std::shared_ptr<detail::RoutineState>&);
    explicit Routine(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::RoutineState> _state;
};

class Routine::promise_type
{
public:
    Routine get_return_object()
    {
        auto state = std::make_shared<detail::RoutineState>();
        state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
        _state = state.get();
        return Routine(std::move(state));
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { _state->error = std::current_exception(); }

    detail::WaitAwaiter await_transform(NextFrame) { return Make(detail::WaitKind::NextFrame); }
    detail::WaitAwaiter await_transform(const WaitForSeconds& wait);
    detail::WaitAwaiter await_transform(const WaitForSecondsRealtime& wait);
    detail::WaitAwaiter await_transform(const WaitForRealClockSeconds& wait);
    detail::WaitAwaiter await_transform(WaitForEndOfFrame) { return Make(detail::WaitKind::EndOfFrame); }
    detail::WaitAwaiter await_transform(const WaitForFixedUpdate& wait);
    detail::WaitAwaiter await_transform(WaitUntil wait);
    detail::WaitAwaiter await_transform(WaitWhile wait);
    detail::WaitAwaiter await_transform(const Routine& routine);
    detail::WaitAwaiter await_transform(std::shared_ptr<Waitable> waitable);
    template <class W>
    requires std::derived_from<W, Waitable> detail::WaitAwaiter await_transform(std::shared_ptr<W> waitable)
    {
        return await_transform(std::static_pointer_cast<Waitable>(std::move(waitable)));
    }

private:
    detail::WaitAwaiter Make(detail::WaitKind kind)
    {
        detail::RoutineWait wait;
        wait.kind = kind;
        return {_state, std::move(wait), false};
    }

    detail::RoutineState* _state = nullptr;
};

} // namespace engine
