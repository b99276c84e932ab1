/*
 * Runs queued jobs on a fixed set of threads that share one mutex-guarded state. Run wraps the
 * work in a Job, Enqueue appends it and wakes one thread, and that thread runs it unlocked.
 * Shutdown sets the stop flag, takes the unstarted jobs to cancel them, and waits for the live
 * count to reach zero.
 */
#include "engine/threading/WorkerPool.h"

#include "engine/log/Log.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace engine
{

// Shared by the pool and its threads, so that a thread left running past a bounded shutdown
// never touches a destroyed pool.
struct WorkerPool::State
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable exited;
    std::deque<Job> jobs;
    bool stopping = false;
    size_t liveThreads = 0;
};

WorkerPool::WorkerPool(size_t threadCount, MainThreadQueue& queue)
    : _state(std::make_shared<State>()), _queue(&queue), _threadCount(threadCount == 0 ? 1 : threadCount)
{
    // Set before the first thread starts, because each one decrements it on exit.
    _state->liveThreads = _threadCount;
    for (size_t i = 0; i < _threadCount; ++i)
    {
        _threads.emplace_back(
            [state = _state]
            {
                for (;;)
                {
                    Job job;
                    {
                        std::unique_lock lock(state->mutex);
                        state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
                        // The wait ends with an empty deque only when stopping; the break also
                        // releases the lock, which is taken again below.
                        if (state->jobs.empty())
                            break;
                        job = std::move(state->jobs.front());
                        state->jobs.pop_front();
                    }
                    job.run();
                }
                std::lock_guard lock(state->mutex);
                --state->liveThreads;
                state->exited.notify_all();
            });
    }
}

WorkerPool::~WorkerPool()
{
    if (!Shutdown())
        Logger::Write(LogLevel::Warning, "[WorkerPool] work still running after shutdown; left to finish");
}

WorkerPool& WorkerPool::Shared()
{
    static WorkerPool pool;
    return pool;
}

size_t WorkerPool::DefaultThreadCount()
{
    unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count reads as 0 and gives 2; 8 cores give 4.
    return cores < 2 ? 2 : (cores > 4 ? 4 : cores);
}

void WorkerPool::Enqueue(Job job)
{
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->stopping)
        {
            _state->jobs.push_back(std::move(job));
            _state->wake.notify_one();
            return;
        }
    }
    job.cancel("the worker pool is shut down");
}

bool WorkerPool::Shutdown(std::chrono::milliseconds bound)
{
    std::deque<Job> cancelled;
    bool inTime;
    {
        std::unique_lock lock(_state->mutex);
        _state->stopping = true;
        // With the deque emptied, a busy thread exits after its current job.
        cancelled.swap(_state->jobs);
        _state->wake.notify_all();
        // Waiting releases the mutex, which exiting threads need to count themselves out.
        inTime = _state->exited.wait_for(lock, bound, [&] { return _state->liveThreads == 0; });
    }
    for (Job& job : cancelled)
        job.cancel("cancelled: the worker pool shut down");
    for (std::thread& thread : _threads)
    {
        if (inTime)
            thread.join();
        else
            thread.detach();
    }
    // Lets a repeated call, such as the destructor's, skip threads already joined or detached.
    _threads.clear();
    return inTime;
}

} // namespace engine
