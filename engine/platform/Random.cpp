#include "engine/platform/Random.h"

#include "engine/platform/StrongRandom.h"

#include <cmath>
#include <cstring>

namespace engine
{

uint32_t IRandom::UniformBelow(uint32_t bound)
{
    if (bound == 0)
        return 0;
    // Lemire's multiply-and-reject: unbiased, usually one draw.
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound)
    {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold)
        {
            product = static_cast<uint64_t>(NextUInt32()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int IRandom::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + UniformBelow(span));
}

int IRandom::RangeInclusive(int minInclusive, int maxInclusive)
{
    if (maxInclusive < minInclusive)
        return minInclusive;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
    if (span > UINT32_MAX)
        return static_cast<int>(static_cast<int64_t>(minInclusive) + NextUInt32());
    return static_cast<int>(static_cast<int64_t>(minInclusive) + UniformBelow(static_cast<uint32_t>(span)));
}

float IRandom::Value()
{
    // 24 random bits over 2^24 - 1 steps: exactly representable, and both 0 and 1 reachable.
    return static_cast<float>(NextUInt32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float IRandom::Range(float min, float max)
{
    float value = min + (max - min) * Value();
    // Rounding can step just outside the range for large spans; clamp to the ends.
    if (min <= max)
        return value < min ? min : (value > max ? max : value);
    return value > min ? min : (value < max ? max : value);
}

Point2 IRandom::InsideUnitCircle()
{
    // Rejection from the square keeps the distribution exactly uniform.
    for (;;)
    {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}

namespace
{

uint64_t SplitMix64(uint64_t& state)
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

} // namespace

SeededRandom::SeededRandom(uint64_t seed)
{
    Reseed(seed);
}

SeededRandom SeededRandom::FromEntropy()
{
    uint64_t seed = 0;
    auto bytes = StrongRandom::Bytes(sizeof seed);
    std::memcpy(&seed, bytes.data(), sizeof seed);
    return SeededRandom(seed);
}

void SeededRandom::Reseed(uint64_t seed)
{
    uint64_t mixer = seed;
    uint64_t a = SplitMix64(mixer);
    uint64_t b = SplitMix64(mixer);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32);
    // The mixer maps distinct states to distinct outputs, so a and b are never both zero and
    // the all-zero state (which would repeat forever) cannot arise.
}

uint32_t SeededRandom::NextUInt32()
{
    uint32_t result = RotateLeft(_state[1] * 5, 7) * 9;
    uint32_t shifted = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

} // namespace engine
