#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"

#include <functional>
#include <string>

enum class StartStepPhase
{
    Started,
    Ended,
};

// One start-up step beginning or finishing; `step` is the step object's name.
struct StartStepEvent
{
    std::string step;
    StartStepPhase phase = StartStepPhase::Started;
};

// The start screen's step notices, for whoever follows the start-up (the command-line front end
// prints them). The runner raises Started as a step begins its work and Ended as it finishes.
// Main thread only; the listeners outlive scene loads and go with their tokens.
class StartStepEvents
{
public:
    using Listener = std::function<void(const StartStepEvent&)>;

    [[nodiscard]] static engine::Subscription Subscribe(Listener listener) { return List().Add(std::move(listener)); }
    static void Raise(const StartStepEvent& event) { List().Raise(event); }

private:
    static engine::ui::EventList<const StartStepEvent&>& List()
    {
        static engine::ui::EventList<const StartStepEvent&> list;
        return list;
    }
};
