/*
 * Counts down a shared Run as its tasks report and fires the closing actions when the last one is
 * in. Excute sets the count and the result flag before it starts the first task, and each report
 * then goes through Report. OnSuccess and OnFail have to be called before Excute, since a task may
 * report while Excute is still running.
 */
#include "services/TessAsync.h"

#include "core/QeLogger.h"
#include "net/api/IApiErrorPresenter.h"

#include <utility>

TessAsync::TessAsync(AsyncType asyncType, std::vector<Task> taskList)
    : _asyncType(asyncType), _taskList(std::move(taskList))
{
}

TessAsync TessAsync::Parallel(std::vector<Task> taskList)
{
    return TessAsync(AsyncType::Parallel, std::move(taskList));
}

TessAsync& TessAsync::OnSuccess(std::function<void()> action)
{
    _run->successCallback = std::move(action);
    return *this;
}

TessAsync& TessAsync::OnFail(std::function<void()> action)
{
    _run->failCallback = std::move(action);
    return *this;
}

void TessAsync::Excute(std::function<void(bool isSuccess)> finishedCallback)
{
    IApiErrorPresenter::Current().ShowLoading(10);
    if (_asyncType != AsyncType::Parallel)
        return;
    _run->finishedCallback = std::move(finishedCallback);
    if (_taskList.empty())
        return;
    // The full count is set before the first task starts, so a task that reports at once cannot
    // end the run early: with three tasks, the first report takes it from 3 to 2.
    _run->workCount = static_cast<int>(_taskList.size());
    _run->isSuccess = true;
    std::shared_ptr<Run> run = _run;
    const Completion done = [run](bool success) { Report(run, success); };
    // A task may report at once, even before the next one starts.
    const std::vector<Task> tasks = _taskList;
    for (const Task& task : tasks)
        if (task)
            task(done);
}

void TessAsync::Report(const std::shared_ptr<Run>& run, bool success)
{
    // One failure sticks: a later success cannot turn the combined result back to true.
    run->isSuccess = run->isSuccess && success;
    // With two tasks the reports see 2 and then 1, and the second ends the run. A third report
    // sees 0 and leaves -1, which is what the check at the end logs.
    const int before = run->workCount--;
    if (before == 1)
    {
        // Copies: an action may drop the last handle on the run.
        const std::shared_ptr<Run> keep = run;
        if (keep->isSuccess ? static_cast<bool>(keep->successCallback)
                            : static_cast<bool>(keep->failCallback))
            (keep->isSuccess ? keep->successCallback : keep->failCallback)();
        if (keep->finishedCallback)
            keep->finishedCallback(keep->isSuccess);
        IApiErrorPresenter::Current().HideLoading();
        return;
    }
    if (run->workCount < 0)
        QeLogger::LogError("[TessAsync] 누군가 한 번 불러야하는 콜백을 여러번 호출하고 있음.");
}
