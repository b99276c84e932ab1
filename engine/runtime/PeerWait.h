#pragma once

#include <atomic>

namespace engine
{

// How many answers the app awaits from other processes right now: requests in flight, connections
// being opened, a retry's pause. An unpaced run (UnpacedClock) keeps its frames to the real clock
// while any is awaited, so that a script's frames given to a server's answer are real time as
// they are on the paced loop, and the client sleeps instead of spinning frames nothing needs; with
// nothing awaited its frames race ahead.
//
// A PeerWait holds one count from Begin (or construction with `waiting`) until End or its end;
// it moves and does not copy. Safe on any thread.
class PeerWait
{
public:
    PeerWait() = default;
    explicit PeerWait(bool waiting)
    {
        if (waiting)
            Begin();
    }
    ~PeerWait() { End(); }
    PeerWait(PeerWait&& other) noexcept : _held(other._held) { other._held = false; }
    PeerWait& operator=(PeerWait&& other) noexcept
    {
        if (this != &other)
        {
            End();
            _held = other._held;
            other._held = false;
        }
        return *this;
    }
    PeerWait(const PeerWait&) = delete;
    PeerWait& operator=(const PeerWait&) = delete;

    void Begin()
    {
        if (!_held)
        {
            _held = true;
            Counter().fetch_add(1, std::memory_order_acq_rel);
        }
    }
    void End()
    {
        if (_held)
        {
            _held = false;
            Counter().fetch_sub(1, std::memory_order_acq_rel);
        }
    }
    [[nodiscard]] bool Held() const { return _held; }

    // The answers awaited now, over every PeerWait.
    [[nodiscard]] static int Count() { return Counter().load(std::memory_order_acquire); }

private:
    static std::atomic<int>& Counter();

    bool _held = false;
};

} // namespace engine
