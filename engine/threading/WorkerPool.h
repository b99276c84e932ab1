#pragma once

#include "engine/threading/MainThreadQueue.h"
#include "engine/threading/Task.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine
{

// A few threads for work that must not hold up the frame (file ciphering, decoding, network
// waits). Work is taken in submission order; its completion reaches the main thread as a Task
// (see Task.h) through the given MainThreadQueue. The work itself must not touch main-thread
// state: capture copies, and return what the main thread needs.
class WorkerPool
{
public:
    static constexpr std::chrono::milliseconds kDefaultShutdownBound{2000};

    explicit WorkerPool(size_t threadCount = DefaultThreadCount(),
                        MainThreadQueue& queue = MainThreadQueue::Instance());
    // Shuts down with the default bound.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process-wide pool, made on first use and shut down at exit.
    static WorkerPool& Shared();
    static size_t DefaultThreadCount();

    // Queues the work and answers its task at once. After Shutdown the task fails with
    // "the worker pool is shut down" (still delivered through the queue).
    template <typename F> std::shared_ptr<Task<std::invoke_result_t<F&>>> Run(F work);

    // Stops taking work, fails every task not yet started ("cancelled: the worker pool shut
    // down"), and waits up to `bound` for running work to end. True when every thread ended in
    // time; otherwise the late threads are left to end on their own (they keep what they use
    // alive) and false is returned. Calling it again only waits again.
    [[nodiscard]] bool Shutdown(std::chrono::milliseconds bound = kDefaultShutdownBound);

    size_t ThreadCount() const { return _threadCount; }

private:
    struct Job
    {
        std::function<void()> run;
        // Fails the task with the reason, without running the work.
        std::function<void(std::string)> cancel;
    };
    struct State;

    void Enqueue(Job job);

    std::shared_ptr<State> _state;
    MainThreadQueue* _queue;
    size_t _threadCount;
    std::vector<std::thread> _threads;
};

template <typename F> std::shared_ptr<Task<std::invoke_result_t<F&>>> WorkerPool::Run(F work)
{
    using R = std::invoke_result_t<F&>;
    auto task = std::shared_ptr<Task<R>>(new Task<R>());
    MainThreadQueue* queue = _queue;
    auto handOff = [task, queue] { queue->Post([task] { task->Deliver(); }); };
    Job job;
    job.run = [task, handOff, work = std::move(work)]() mutable
    {
        try
        {
            if constexpr (std::is_void_v<R>)
                work();
            else
                task->_pendingResult.emplace(work());
        }
        catch (const std::exception& e)
        {
            task->FailPending(e.what());
        }
        catch (...)
        {
            task->FailPending("unknown error");
        }
        handOff();
    };
    job.cancel = [task, handOff](std::string reason)
    {
        task->FailPending(std::move(reason));
        handOff();
    };
    Enqueue(std::move(job));
    return task;
}

} // namespace engine
