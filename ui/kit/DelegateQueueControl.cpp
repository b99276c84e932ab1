#include "ui/kit/DelegateQueueControl.h"

#include "core/QeLogger.h"
#include "engine/runtime/Time.h"

void DelegateQueueControl::addEntry(engine::Object* target, float delay, std::vector<engine::CallArg> values,
                                    Method method)
{
    Entry entry;
    entry._targetObj = target;
    entry._hasTarget = target != nullptr;
    entry._params = std::move(values);
    entry._method = std::move(method);
    entry._delayTime = delay;
    _queue.push_back(std::move(entry));
}

void DelegateQueueControl::addEntry(engine::Component* target, float delay,
                                    std::vector<engine::CallArg> values, std::string method)
{
    addEntry(
        static_cast<engine::Object*>(target), delay, std::move(values),
        [method = std::move(method)](engine::Object* object, const std::vector<engine::CallArg>& params)
        {
            auto* component = dynamic_cast<engine::Component*>(object);
            if (component == nullptr)
                return;
            if (params.size() > 1)
            {
                QeLogger::LogError("[DelegateQueueControl] {0} takes at most one value, {1} were queued; "
                                   "the call is skipped",
                                   method, params.size());
                return;
            }
            if (!component->CallNamed(method, params.empty() ? engine::CallArg() : params.front()))
                QeLogger::LogError("[DelegateQueueControl] {0} does not take '{1}' with these values; the "
                                   "call is skipped",
                                   component->TypeName(), method);
        });
}

void DelegateQueueControl::addEntry(float delay, std::function<void()> action, engine::Object* target)
{
    addEntry(target, delay, {},
             [action = std::move(action)](engine::Object*, const std::vector<engine::CallArg>&)
             {
                 if (action)
                     action();
             });
}

std::unique_ptr<engine::Component> DelegateQueueControl::Clone() const
{
    auto copy = std::make_unique<DelegateQueueControl>(*this);
    copy->_queue.clear();
    copy->isEndExcute = true;
    copy->currentDelayTime = 0.0f;
    return copy;
}

void DelegateQueueControl::EnqueByTimeTable()
{
    if (!isEndExcute || _queue.empty())
        return;
    isEndExcute = false;
    if (IsActiveAndEnabled())
        StartRun();
}

void DelegateQueueControl::SkipDelayTime()
{
    QeLogger::Debug("[DelegateQueueControl] SkipDelayTime, {0} s left", currentDelayTime);
    if (currentDelayTime > 0.0f)
        currentDelayTime = -1.0f;
}

void DelegateQueueControl::StartRun()
{
    StartRoutine(Run(++_latestRun));
}

engine::Routine DelegateQueueControl::Run(uint64_t run)
{
    co_await engine::NextFrame{};
    if (_queue.empty())
    {
        co_await engine::NextFrame{};
        // Emptied meanwhile (ClearQueue): nothing runs, so the queue is idle again and the next
        // EnqueByTimeTable starts afresh.
        if (_latestRun == run)
            isEndExcute = true;
        co_return;
    }
    currentDelayTime = _queue.front()._delayTime;
    while (currentDelayTime > 0.0f)
    {
        co_await engine::WaitForFixedUpdate{1};
        currentDelayTime -= static_cast<float>(engine::Time::FixedDeltaTime());
    }
    if (!_queue.empty())
        Step(run);
    else if (_latestRun == run)
        isEndExcute = true;
}

void DelegateQueueControl::Step(uint64_t run)
{
    if (_queue.size() <= 1)
        isEndExcute = true;
    Entry entry = std::move(_queue.front());
    _queue.pop_front();

    engine::Object* target = entry._targetObj.Get();
    if (entry._hasTarget && target == nullptr)
        QeLogger::LogWarning(
            "[DelegateQueueControl] the target of a queued call is gone; the call is skipped");
    else if (entry._method)
        entry._method(target, entry._params);

    if (!_queue.empty() && IsActiveAndEnabled() && _latestRun == run)
        StartRun();
}
