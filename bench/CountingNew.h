#pragma once

// Counts the allocations a benchmark makes while it measures. This header replaces the global
// operator new and delete, so exactly one source file of a benchmark binary includes it.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench
{
inline std::atomic<long> gAllocations{0};
inline std::atomic<bool> gCounting{false};

// The allocations `run` makes, itself run once.
template <typename Run>
long CountAllocations(Run&& run)
{
    gAllocations = 0;
    gCounting = true;
    run();
    gCounting = false;
    return gAllocations.load();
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
