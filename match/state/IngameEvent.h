#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/threading/MainThread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// One event of the match event bus (and of the match tick). Subscribing returns a token that
// removes the handler when it is destroyed; the event may die first, and then the token does
// nothing. Main thread only, asserted in development builds.
//
// A raise runs the handlers in subscription order over the list as it was when the raise began:
// a handler added during the raise waits for the next one, and a handler removed during the raise
// is not called later in it, since its owner may be gone. A throwing handler ends the raise and
// the exception reaches the raiser. The list is copied only when it changes, so a raise allocates
// nothing.
template <class... Args> class IngameEvent
{
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] engine::Subscription Subscribe(Handler handler)
    {
        VH_ASSERT_MAIN_THREAD();
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        auto next = std::make_shared<List>(_state->list ? *_state->list : List{});
        next->push_back(slot);
        _state->list = std::move(next);
        std::weak_ptr<State> state = _state;
        std::weak_ptr<Slot> weakSlot = slot;
        return engine::Subscription(
            [state, weakSlot]
            {
                auto live = state.lock();
                auto removed = weakSlot.lock();
                if (!live || !removed || !live->list)
                    return;
                removed->alive = false;
                auto next = std::make_shared<List>();
                next->reserve(live->list->size());
                for (const auto& entry : *live->list)
                    if (entry != removed)
                        next->push_back(entry);
                if (next->empty())
                    live->list.reset();
                else
                    live->list = std::move(next);
            });
    }

    void Invoke(Args... args) const
    {
        VH_ASSERT_MAIN_THREAD();
        const std::shared_ptr<const List> snapshot = _state->list;
        if (!snapshot)
            return;
        for (const auto& slot : *snapshot)
            if (slot->alive)
                slot->handler(args...);
    }

    [[nodiscard]] bool HasHandlers() const { return _state->list != nullptr; }
    [[nodiscard]] size_t HandlerCount() const { return _state->list ? _state->list->size() : 0; }

private:
    struct Slot
    {
        Handler handler;
        bool alive;
    };
    using List = std::vector<std::shared_ptr<Slot>>;
    struct State
    {
        // No handlers is no list at all.
        std::shared_ptr<const List> list;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};
