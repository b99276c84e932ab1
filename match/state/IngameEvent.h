#pragma once

#include "engine/runtime/Subscription.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// One event of the match event bus. Subscribing returns a token that removes the handler when it
// is destroyed; the event may die first. Raising runs the handlers subscribed when it began, in
// subscription order, skipping those removed during the pass. Main thread only.
template <class... Args> class IngameEvent
{
public:
    [[nodiscard]] engine::Subscription Subscribe(std::function<void(Args...)> handler)
    {
        const uint64_t id = _handlers->nextId++;
        _handlers->entries.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
        std::weak_ptr<Handlers> handlers = _handlers;
        return engine::Subscription(
            [handlers, id]
            {
                if (auto live = handlers.lock())
                    std::erase_if(live->entries, [id](const Entry& entry) { return entry.id == id; });
            });
    }

    void Invoke(Args... args) const
    {
        std::vector<Entry> snapshot = _handlers->entries;
        for (const Entry& entry : snapshot)
        {
            const bool stillSubscribed = std::any_of(_handlers->entries.begin(), _handlers->entries.end(),
                                                     [&](const Entry& e) { return e.id == entry.id; });
            if (stillSubscribed)
                (*entry.handler)(args...);
        }
    }

    [[nodiscard]] bool HasHandlers() const { return !_handlers->entries.empty(); }
    [[nodiscard]] size_t HandlerCount() const { return _handlers->entries.size(); }

private:
    struct Entry
    {
        uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> handler;
    };
    struct Handlers
    {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
    };
    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};
