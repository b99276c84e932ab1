/*
 * Turns each co_await operand into a WaitAwaiter and answers the queries of the shared Routine
 * handle. The await_transform overloads fill in the wait and decide in `ready` whether the
 * coroutine suspends at all; a suspending one passes its wait to SuspendRoutine, and the scheduler
 * polls it from there.
 */
#include "engine/runtime/Routine.h"

#include "engine/runtime/Component.h"
#include "engine/runtime/Time.h"

namespace engine
{

namespace detail
{

RoutineState::~RoutineState()
{
    // Null once FinishRoutine has destroyed the frame; otherwise the frame, with its arguments and
    // locals, goes with the last reference to the state.
    if (handle)
        handle.destroy();
}

} // namespace detail

bool Routine::IsRunning() const
{
    return _state && _state->status == detail::RoutineStatus::Running;
}

bool Routine::IsDone() const
{
    return _state && _state->status == detail::RoutineStatus::Done;
}

bool Routine::IsStopped() const
{
    return _state && _state->status == detail::RoutineStatus::Stopped;
}

void Routine::Stop() const
{
    if (!_state)
        return;
    // Stopping or finishing clears the host, so a second Stop does nothing.
    if (Component* host = _state->host.Get())
        host->StopRoutine(*this);
}

const std::string& Routine::Name() const
{
    static const std::string empty;
    return _state ? _state->name : empty;
}

Component* Routine::Host() const
{
    return _state ? _state->host.Get() : nullptr;
}

detail::WaitAwaiter Routine::promise_type::await_transform(const WaitForSeconds& wait)
{
    auto awaiter = Make(detail::WaitKind::Seconds);
    // Fixed when the await begins: at game time 10.0 a wait of 0.5 ends at 10.5, and awaiting the
    // same object again counts from the new time.
    awaiter.wait.deadline = Time::GameTime() + wait.seconds;
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(const WaitForSecondsRealtime& wait)
{
    auto awaiter = Make(detail::WaitKind::RealSeconds);
    awaiter.wait.deadline = Time::RealtimeSinceStartup() + wait.seconds;
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(const WaitForRealClockSeconds& wait)
{
    auto awaiter = Make(detail::WaitKind::RealClockSeconds);
    awaiter.wait.deadline = Time::RealClockNow() + wait.seconds;
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(const WaitForFixedUpdate& wait)
{
    auto awaiter = Make(detail::WaitKind::FixedSteps);
    awaiter.wait.stepsLeft = wait.steps;
    awaiter.ready = wait.steps <= 0;
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait)
{
    auto awaiter = Make(detail::WaitKind::Until);
    // Tested before the move below empties wait.predicate.
    awaiter.ready = !wait.predicate || wait.predicate();
    awaiter.wait.predicate = std::move(wait.predicate);
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait)
{
    auto awaiter = Make(detail::WaitKind::While);
    awaiter.ready = !wait.predicate || !wait.predicate();
    awaiter.wait.predicate = std::move(wait.predicate);
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(const Routine& routine)
{
    auto awaiter = Make(detail::WaitKind::Routine);
    if (!routine._state || routine._state.get() == _state)
    {
        awaiter.ready = true; // nothing to wait for (waiting on itself would never end)
        return awaiter;
    }
    // This runs an idle routine up to its first wait, so the status read next may already be Done
    // and the waiter then does not suspend.
    detail::StartNestedRoutine(*_state, routine._state);
    awaiter.ready = routine._state->status == detail::RoutineStatus::Done;
    awaiter.wait.awaited = routine._state;
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(std::shared_ptr<Waitable> waitable)
{
    auto awaiter = Make(detail::WaitKind::Waitable);
    awaiter.ready = !waitable || waitable->IsDone();
    awaiter.wait.waitable = std::move(waitable);
    return awaiter;
}

} // namespace engine
