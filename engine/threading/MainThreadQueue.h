#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine
{

// Hands work from any thread to the main thread. The frame loop calls Drain once per frame,
// first of all its steps; everything posted before that call runs in posting order, and what a
// drained job posts runs in the next frame.
class MainThreadQueue
{
public:
    static MainThreadQueue& Instance();

    void Post(std::function<void()> job);
    // Runs the jobs queued so far; returns how many ran. Main thread only.
    size_t Drain();
    size_t Pending() const;
    // Forgets queued jobs without running them (tests and shutdown).
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _jobs;
};

} // namespace engine
