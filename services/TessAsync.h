#pragma once

#include <functional>
#include <memory>
#include <vector>

// Runs callback-style tasks side by side and, once every task has reported, one action for the
// combined result. Each task is handed a completion action and calls it once, with its success,
// from any main-thread callback. A run is never restarted: make a new runner for each.
//
//     TessAsync::Parallel({taskA, taskB}).OnSuccess(refresh).Excute(nullptr);
//
// The completion actions share the run's state, so a runner may be dropped while its tasks are
// out; a run whose tasks never all report stays open and holds only what its tasks hold.
// Main thread only.
class TessAsync
{
public:
    enum class AsyncType
    {
        Parallel = 0,
    };
    using Completion = std::function<void(bool success)>;
    using Task = std::function<void(Completion done)>;

    TessAsync(AsyncType asyncType, std::vector<Task> taskList);
    [[nodiscard]] static TessAsync Parallel(std::vector<Task> taskList);

    // Run once at the end when every task reported success.
    TessAsync& OnSuccess(std::function<void()> action);
    // Run once at the end when some task reported failure.
    TessAsync& OnFail(std::function<void()> action);

    // Shows the loading box (closing by itself after 10 s) and starts the tasks in order. At the
    // last report: the success or failure action, then `finishedCallback` with the combined
    // result, then the loading box is hidden. Without tasks nothing starts and nothing ends. A
    // report after the end only logs an error.
    void Excute(std::function<void(bool isSuccess)> finishedCallback);

private:
    struct Run
    {
        std::function<void()> successCallback;
        std::function<void()> failCallback;
        std::function<void(bool)> finishedCallback;
        int workCount = 0;
        bool isSuccess = true;
    };

    static void Report(const std::shared_ptr<Run>& run, bool success);

    AsyncType _asyncType;
    std::vector<Task> _taskList;
    std::shared_ptr<Run> _run = std::make_shared<Run>();
};
