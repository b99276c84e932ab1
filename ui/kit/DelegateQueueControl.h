#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// A queue of calls, each made after its own delay, one after another: an entry's delay counts
// from the end of the call before it. Delays are counted down on the fixed steps (scaled time).
// Main thread.
//
//     queue->addEntry(1.0f, [banner] { banner->Show(); }, banner);
//     queue->addEntry(0.5f, [banner] { banner->Hide(); }, banner);
//     queue->EnqueByTimeTable();
class DelegateQueueControl : public engine::Component
{
public:
    // The call of an entry: it gets the entry's target (null when the entry has none or the target
    // is gone) and its argument values.
    using Method = std::function<void(engine::Object* target, const std::vector<engine::CallArg>& params)>;

    struct Entry
    {
        // Held weakly: a call whose target has been destroyed is skipped (logged).
        engine::Ref<engine::Object> _targetObj;
        bool _hasTarget = false;
        std::vector<engine::CallArg> _params;
        Method _method;
        float _delayTime = 0.0f;
    };

    // Seconds left before the next call.
    float currentDelayTime = 0.0f;

    // A call with bound argument values on a target. The list and array forms are one here.
    void addEntry(engine::Object* target, float delay, std::vector<engine::CallArg> values, Method method);
    // A call by name: `method` is an operation the target component's allow-list declares, called
    // with the one value given, or none (a named call takes at most one argument). The name is
    // checked when the call is due; an unknown name or more than one value is logged and skipped.
    void addEntry(engine::Component* target, float delay, std::vector<engine::CallArg> values,
                  std::string method);
    // An action: a callable with its arguments bound. With a target the call is skipped (logged)
    // once the target has been destroyed.
    void addEntry(float delay, std::function<void()> action, engine::Object* target = nullptr);

    // Starts a run when none is in progress and the queue holds entries. On an inactive component
    // no run starts: the queue waits, not idle, until IsEndExcute is set again.
    void EnqueByTimeTable();
    bool IsRemainQueue() const { return !_queue.empty(); }
    void ClearQueue() { _queue.clear(); }
    // Ends the current wait: the waiting entry runs on the next fixed step.
    void SkipDelayTime();

    // True when no run is in progress.
    bool IsEndExcute() const { return isEndExcute; }
    void SetIsEndExcute(bool value) { isEndExcute = value; }

    size_t QueueCount() const { return _queue.size(); }

    // A copy starts idle, with an empty queue: the queued calls belong to the original's users.
    std::unique_ptr<Component> Clone() const override;

private:
    engine::Routine Run(uint64_t run);
    // Makes the first entry's call; `run` is the run that made it.
    void Step(uint64_t run);
    void StartRun();

    bool isEndExcute = true;
    std::deque<Entry> _queue;
    // Which run is the latest: a call that starts a run itself (EnqueByTimeTable from inside a
    // call) leaves the run that made the call nothing more to start.
    uint64_t _latestRun = 0;
};
