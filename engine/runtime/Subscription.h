#pragma once

#include <functional>
#include <utility>

namespace engine
{

// A scoped connection: the listener stays registered while the token lives and is removed when
// the token is destroyed or Cancel is called. Move-only.
class [[nodiscard]] Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Cancel();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel()
    {
        if (auto cancel = std::exchange(_cancel, nullptr))
            cancel();
    }
    // Keeps the listener registered for good (until the runtime is reset).
    void Release() { _cancel = nullptr; }
    bool IsConnected() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

} // namespace engine
