#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"

#include <functional>

class TessTweenButton;

// The one observer of every tween-button firing (reached as TessTweenButton::handler). A screen
// subscribes while it is shown and drops its token when it is disabled. Main thread only.
class TessButtonHandler
{
public:
    // The button that fired; null when a tab was pushed from code.
    using HandlerDelegate = std::function<void(TessTweenButton* button)>;

    // Subscribers run in the order they were added; the subscription lasts while the token does.
    [[nodiscard]] engine::Subscription Add(HandlerDelegate callback);
    // Ends the subscription of the token (the same as dropping it).
    void Remove(engine::Subscription& token);
    // Calls every subscriber with the button; nothing when there are none.
    void Excute(TessTweenButton* button);

    size_t SubscriberCount() const { return OnHandle.Count(); }

    engine::ui::EventList<TessTweenButton*> OnHandle;
};
