/*
 * Keeps posted jobs in a mutex-guarded vector that Drain empties in one swap and runs with the
 * lock released.
 */
#include "engine/threading/MainThreadQueue.h"

#include "engine/log/Log.h"

#include <exception>
#include <string>

namespace engine
{

MainThreadQueue& MainThreadQueue::Instance()
{
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> job)
{
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
}

size_t MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> jobs;
    {
        // The lock covers only the swap: a job may call Post, which would deadlock if the mutex
        // were still held.
        std::lock_guard lock(_mutex);
        jobs.swap(_jobs);
    }
    for (auto& job : jobs)
    {
        try
        {
            job();
        }
        catch (const std::exception& e)
        {
            // The failed job still counts in the result, and later ones run.
            Logger::Write(LogLevel::Error, std::string("[MainThreadQueue] job failed: ") + e.what());
        }
    }
    return jobs.size();
}

size_t MainThreadQueue::Pending() const
{
    std::lock_guard lock(_mutex);
    return _jobs.size();
}

void MainThreadQueue::Clear()
{
    std::lock_guard lock(_mutex);
    _jobs.clear();
}

} // namespace engine
