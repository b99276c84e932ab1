#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace vhtest
{

// Runs `step` until the condition holds, a moment of real time between steps for the loopback
// peer; false once `limit` of real time has passed.
inline bool PumpUntil(const std::function<bool()>& condition, const std::function<void()>& step,
                      std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    return true;
}

} // namespace vhtest
