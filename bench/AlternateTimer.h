#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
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

// For benchmarks that build a world per block: runs the client's block and the baseline's once
// per iteration, alternating which goes first, and gives the iteration the client's time per
// frame. Each block returns its seconds, or nothing when it skipped the benchmark with an error,
// which ends the run. Returns the client's and the baseline's totals.
template <typename Client, typename Baseline>
std::pair<double, double> AlternateBlocks(benchmark::State& state, int framesPerBlock, Client&& client,
                                          Baseline&& baseline)
{
    double clientTotal = 0.0;
    double baselineTotal = 0.0;
    bool clientFirst = false;
    for (auto _ : state)
    {
        std::optional<double> clientTime;
        std::optional<double> baselineTime;
        if (clientFirst)
        {
            clientTime = client();
            baselineTime = clientTime ? baseline() : std::nullopt;
        }
        else
        {
            baselineTime = baseline();
            clientTime = baselineTime ? client() : std::nullopt;
        }
        if (!clientTime || !baselineTime)
            break;
        clientFirst = !clientFirst;
        clientTotal += *clientTime;
        baselineTotal += *baselineTime;
        state.SetIterationTime(*clientTime / framesPerBlock);
    }
    return {clientTotal, baselineTotal};
}

} // namespace bench
