#pragma once

#include "engine/runtime/Waitable.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

class WorkerPool;

// The main-thread view of work running on a worker pool. The work runs on a pool thread; its
// result (or the text of the exception it threw) is handed to the main thread through the
// MainThreadQueue, and only when the frame loop drains that queue does the task become done.
// From then on the result or error can be read. Every accessor is for the main thread only;
// the worker never touches what they read. Hold a task by shared_ptr while waiting on it.
class TaskBase : public Waitable
{
public:
    bool IsDone() const override { return _done; }
    // Both false until the task is done.
    bool Succeeded() const { return _done && !_failed; }
    bool Failed() const { return _done && _failed; }
    // The exception's text (or "unknown error"); empty unless the task failed.
    const std::string& Error() const { return _error; }

    // Runs the callback on the main thread when the task becomes done, in the order callbacks
    // were added; at once when it is done already.
    void OnCompleted(std::function<void()> callback);

protected:
    TaskBase() = default;

    // Worker side: fills the pending slots before the hand-off.
    void FailPending(std::string error)
    {
        _pendingFailed = true;
        _pendingError = std::move(error);
    }
    // Main-thread side: publishes what the worker left and runs the callbacks.
    void Deliver();
    virtual void PublishPendingResult() = 0;

private:
    friend class WorkerPool;

    bool _done = false;
    bool _failed = false;
    std::string _error;
    bool _pendingFailed = false;
    std::string _pendingError;
    std::vector<std::function<void()>> _callbacks;
};

template <typename R> class Task final : public TaskBase
{
public:
    // Empty until the task is done, and for a failed task.
    const std::optional<R>& Result() const { return _result; }

private:
    friend class WorkerPool;

    void PublishPendingResult() override { _result = std::move(_pendingResult); }

    std::optional<R> _result;
    std::optional<R> _pendingResult;
};

template <> class Task<void> final : public TaskBase
{
private:
    friend class WorkerPool;
    void PublishPendingResult() override {}
};

inline void TaskBase::OnCompleted(std::function<void()> callback)
{
    if (_done)
        callback();
    else
        _callbacks.push_back(std::move(callback));
}

inline void TaskBase::Deliver()
{
    _failed = _pendingFailed;
    _error = std::move(_pendingError);
    if (!_failed)
        PublishPendingResult();
    _done = true;
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks)
        callback();
}

} // namespace engine
