#pragma once

#include <chrono>
#include <utility>

namespace bench
{

// Times the client and its baseline once each per step, alternating which goes first, so that
// neither always finds the caches the other has just warmed. Both totals are kept for the ratio.
class AlternateTimer
{
public:
    template <typename Run>
    static double Time(Run&& run)
    {
        const auto start = Clock::now();
        std::forward<Run>(run)();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Returns the client's time of this step, for the benchmark's manual iteration time.
    template <typename Client, typename Baseline>
    double Step(Client&& client, Baseline&& baseline)
    {
        double clientTime = 0;
        if (clientFirst_)
        {
            clientTime = Time(client);
            baselineTotal_ += Time(baseline);
        }
        else
        {
            baselineTotal_ += Time(baseline);
            clientTime = Time(client);
        }
        clientFirst_ = !clientFirst_;
        clientTotal_ += clientTime;
        return clientTime;
    }

    double ClientTotal() const { return clientTotal_; }
    double BaselineTotal() const { return baselineTotal_; }

private:
    using Clock = std::chrono::steady_clock;

    double clientTotal_ = 0;
    double baselineTotal_ = 0;
    bool clientFirst_ = false;
};

} // namespace bench
