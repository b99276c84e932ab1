#pragma once

#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui
{

// Listeners of one widget event. Adding gives a scoped token; Raise calls the listeners in the
// order they were added, over a snapshot, skipping any removed during the raise. The token may
// outlive the list (it then does nothing). Main thread only.
template <class... Args> class EventList
{
public:
    using Listener = std::function<void(Args...)>;

    EventList() : _state(std::make_shared<State>()) {}
    // A copied widget starts without listeners: they belong to the original's users.
    EventList(const EventList&) : _state(std::make_shared<State>()) {}
    EventList& operator=(const EventList&)
    {
        _state = std::make_shared<State>();
        return *this;
    }

    Subscription Add(Listener listener)
    {
        const uint64_t id = ++_state->nextId;
        _state->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<State> weak = _state;
        return Subscription(
            [weak, id]
            {
                if (auto state = weak.lock())
                    std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
            });
    }

    void Raise(Args... args) const
    {
        std::shared_ptr<State> state = _state;
        const auto snapshot = state->entries;
        for (const Entry& entry : snapshot)
        {
            const bool stillThere = std::any_of(state->entries.begin(), state->entries.end(),
                                                [&](const Entry& e) { return e.id == entry.id; });
            if (stillThere && *entry.listener)
                (*entry.listener)(args...);
        }
    }

    bool Empty() const { return _state->entries.empty(); }
    size_t Count() const { return _state->entries.size(); }
    void Clear() { _state->entries.clear(); }

private:
    struct Entry
    {
        uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State
    {
        uint64_t nextId = 0;
        std::vector<Entry> entries;
    };
    std::shared_ptr<State> _state;
};

} // namespace engine::ui
