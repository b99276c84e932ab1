#pragma once

// Counts the allocations a benchmark makes while it measures. This header replaces the global
// operator new and delete, so exactly one source file of a benchmark binary includes it.

#include "AlternateTimer.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

namespace bench
{
inline std::atomic<long> gAllocations{0};
inline std::atomic<bool> gCounting{false};

// The allocations `run` makes, itself run once.
template <typename Run> long CountAllocations(Run&& run)
{
    gAllocations = 0;
    gCounting = true;
    run();
    gCounting = false;
    return gAllocations.load();
}

// Times one block `run` and adds the allocations it made to `allocations`; its seconds.
template <typename Run> double TimeCounted(long& allocations, Run&& run)
{
    double seconds = 0.0;
    allocations += CountAllocations([&] { seconds = AlternateTimer::Time(run); });
    return seconds;
}

// The counters of a frame benchmark's side against its baseline over `frames` frames:
// "<side>_us" and "<baseline>_us" a frame, "ratio", and each one's allocations a frame.
inline void ReportFrames(benchmark::State& state, double frames, const std::string& side, double sideSeconds,
                         long sideAllocations, const std::string& baseline, double baselineSeconds,
                         long baselineAllocations)
{
    state.counters[side + "_us"] = sideSeconds * 1e6 / frames;
    state.counters[baseline + "_us"] = baselineSeconds * 1e6 / frames;
    state.counters["ratio"] = sideSeconds / baselineSeconds;
    state.counters[side + "_allocs_per_frame"] = static_cast<double>(sideAllocations) / frames;
    state.counters[baseline + "_allocs_per_frame"] = static_cast<double>(baselineAllocations) / frames;
}
// A frame benchmark of two worlds: one of the measured side and one of its baseline, each made
// fresh for every block of `frames` frames and run alternately (World(side) offers Error(), empty
// when it was made, and Run(frames)). Reports both sides' times, the ratio and the allocations a
// frame under the given names; a world that could not be made skips the benchmark with its error.
template <typename World, typename Side>
void CompareWorlds(benchmark::State& state, int frames, Side side, const std::string& sideName, Side baseline,
                   const std::string& baselineName)
{
    long sideAllocations = 0;
    long baselineAllocations = 0;
    auto block = [&](Side which, long& allocations) -> std::optional<double>
    {
        World world(which);
        if (!world.Error().empty())
        {
            state.SkipWithError(world.Error().c_str());
            return std::nullopt;
        }
        return TimeCounted(allocations, [&] { world.Run(frames); });
    };
    const auto [sideSeconds, baselineSeconds] = AlternateBlocks(
        state, frames, [&] { return block(side, sideAllocations); },
        [&] { return block(baseline, baselineAllocations); });
    if (state.iterations() == 0 || baselineSeconds <= 0.0)
        return;
    const double total = static_cast<double>(state.iterations()) * frames;
    ReportFrames(state, total, sideName, sideSeconds, sideAllocations, baselineName, baselineSeconds,
                 baselineAllocations);
}
} // namespace bench

void* operator new(std::size_t size)
{
    if (bench::gCounting.load(std::memory_order_relaxed))
        bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
