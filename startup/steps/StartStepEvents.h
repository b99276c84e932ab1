#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"

#include <functional>
#include <string>

enum class StartStepPhase
{
    Started,
    Ended
};

// One start-up step starting (as its work begins) or ending (as it hands over to the next).
struct StartStepEvent
{
    // The step object's name, e.g. "Step_LoginRequest".
    std::string step;
    StartStepPhase phase;
};

// The start screen's step events, for watchers outside the start-up (the command-line front end).
// One list for the run. Main thread only.
class StartStepEvents
{
public:
    static engine::ui::EventList<const StartStepEvent&>& Instance()
    {
        static engine::ui::EventList<const StartStepEvent&> events;
        return events;
    }
    [[nodiscard]] static engine::Subscription Subscribe(std::function<void(const StartStepEvent&)> listener)
    {
        return Instance().Add(std::move(listener));
    }
    static void Raise(const StartStepEvent& event) { Instance().Raise(event); }
};
