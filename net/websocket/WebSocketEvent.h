#pragma once

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Morwick::WebSocket
{

// A list of handlers for one event of a socket.
//
// A handler is known by its receiver and its operation, so a handler made anew for the same
// receiver and member function equals the one subscribed and unsubscribes it:
//
//     socket.OnMessage += {this, &MatchSocket::HandleMessage};
//     socket.OnMessage -= {this, &MatchSocket::HandleMessage};
//
// Subscribing appends; unsubscribing removes one equal handler, the most recently added first.
// Both replace the whole list by compare-and-swap, so they are safe from any thread, also while
// the event is being raised: a raise calls the handlers of the list as it stood when the raise
// began. Raising is for the socket alone, on the main thread.
template <typename... Args> class WebSocketEvent
{
public:
    class Handler
    {
    public:
        // A member function of the receiver, which must outlive its subscription.
        template <class T, class R>
        Handler(T* receiver, R (T::*method)(Args...))
            : _receiver(receiver), _operationType(typeid(method)),
              _call([receiver, method](Args... args) { (receiver->*method)(args...); })
        {
            static_assert(sizeof(method) <= sizeof(_operation));
            std::memcpy(_operation, &method, sizeof(method));
        }
        // A free function.
        template <class R>
        Handler(R (*function)(Args...))
            : _operationType(typeid(function)), _call([function](Args... args) { function(args...); })
        {
            std::memcpy(_operation, &function, sizeof(function));
        }
        // Any callable, known by its owner and its type: a handler made from the same owner and a
        // callable of the same type (a copy of the same lambda) equals it.
        template <class F>
        requires std::invocable<F&, Args...> Handler(const void* owner, F callable)
            : _receiver(owner), _operationType(typeid(F)), _call(std::move(callable))
        {
        }

        const void* Receiver() const { return _receiver; }
        void operator()(Args... args) const { _call(args...); }

        // Same receiver and same operation.
        bool operator==(const Handler& other) const
        {
            return _receiver == other._receiver && _operationType == other._operationType &&
                   std::memcmp(_operation, other._operation, sizeof(_operation)) == 0;
        }

    private:
        const void* _receiver = nullptr;
        std::type_index _operationType;
        // The member or function pointer's bytes; zero for a callable known by its type.
        alignas(std::max_align_t) unsigned char _operation[2 * sizeof(void*)] = {};
        std::function<void(Args...)> _call;
    };

    using List = std::vector<Handler>;

    WebSocketEvent() : _handlers(std::make_shared<const List>()) {}
    WebSocketEvent(const WebSocketEvent&) = delete;
    WebSocketEvent& operator=(const WebSocketEvent&) = delete;

    void Add(Handler handler)
    {
        Update(
            [&](List& list)
            {
                list.push_back(handler);
                return true;
            });
    }
    // False when no equal handler was subscribed.
    bool Remove(const Handler& handler)
    {
        return Update(
            [&](List& list)
            {
                const auto found = std::find(list.rbegin(), list.rend(), handler);
                if (found == list.rend())
                {
                    return false;
                }
                list.erase(std::next(found).base());
                return true;
            });
    }
    // Removes every handler of the receiver; returns how many there were.
    size_t RemoveAll(const void* receiver)
    {
        size_t removed = 0;
        Update(
            [&](List& list)
            {
                const auto end = std::remove_if(list.begin(), list.end(),
                                                [&](const Handler& h) { return h.Receiver() == receiver; });
                removed = static_cast<size_t>(list.end() - end);
                list.erase(end, list.end());
                return removed > 0;
            });
        return removed;
    }
    void Clear() { _handlers.store(std::make_shared<const List>()); }

    WebSocketEvent& operator+=(Handler handler)
    {
        Add(std::move(handler));
        return *this;
    }
    WebSocketEvent& operator-=(const Handler& handler)
    {
        Remove(handler);
        return *this;
    }

    size_t Count() const { return _handlers.load()->size(); }
    // The handlers subscribed at this moment; the list never changes once taken.
    std::shared_ptr<const List> Snapshot() const { return _handlers.load(); }

private:
    // Applies the change to a copy of the current list and installs it, again from the start
    // if another thread installed a list meanwhile. The change returns false for no change.
    template <class Change> bool Update(Change&& change)
    {
        std::shared_ptr<const List> current = _handlers.load();
        while (true)
        {
            auto next = std::make_shared<List>(*current);
            if (!change(*next))
            {
                return false;
            }
            std::shared_ptr<const List> replacement = std::move(next);
            if (_handlers.compare_exchange_weak(current, replacement))
            {
                return true;
            }
        }
    }

    std::atomic<std::shared_ptr<const List>> _handlers;
};

} // namespace Morwick::WebSocket
