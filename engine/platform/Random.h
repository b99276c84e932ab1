#pragma once

#include "engine/platform/Point2.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine
{

// A source of game randomness (shakes, tips, shuffles): not for secrets, see StrongRandom.
// The same seed gives the same sequence on every machine and build. Main thread, unless a
// caller gives a worker its own instance.
class IRandom
{
public:
    virtual ~IRandom() = default;

    // Uniform in [0, 2^32).
    virtual uint32_t NextUInt32() = 0;

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform integer in [minInclusive, maxInclusive]; minInclusive when max < min.
    int RangeInclusive(int minInclusive, int maxInclusive);
    // Uniform float in [0, 1], both ends possible.
    float Value();
    // Uniform float in [min, max], both ends possible.
    float Range(float min, float max);
    // Uniform point inside the unit disc (radius 1 around the origin).
    Point2 InsideUnitCircle();

    // Fisher-Yates shuffle: every order equally likely.
    template <typename T> void Shuffle(std::vector<T>& items)
    {
        for (size_t i = items.size(); i > 1; --i)
        {
            size_t j = UniformBelow(static_cast<uint32_t>(i));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

protected:
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t UniformBelow(uint32_t bound);
};

// xoshiro128** seeded through SplitMix64: small, fast, and fully specified here, so sequences
// do not depend on the standard library.
class SeededRandom final : public IRandom
{
public:
    explicit SeededRandom(uint64_t seed);
    // Seeded from StrongRandom.
    static SeededRandom FromEntropy();

    uint32_t NextUInt32() override;
    void Reseed(uint64_t seed);

private:
    uint32_t _state[4];
};

} // namespace engine
