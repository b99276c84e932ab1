#pragma once

// Rounding of numbers to whole values.
//
// Two rules are in use and they differ at exact halves: the formatter (engine/text/Format.h) rounds
// midpoints away from zero ("F0" of 2.5 is "3"), while numeric rounding to an integer, as game logic
// does it, rounds halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2). These
// functions are the second rule and do not depend on the floating-point environment.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine
{

// The nearest whole value, halves to the even one. NaN and infinities are returned unchanged.
[[nodiscard]] inline double RoundHalfToEven(double value)
{
    if (!std::isfinite(value))
    {
        return value;
    }
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5)
    {
        return floor;
    }
    if (diff > 0.5)
    {
        return floor + 1.0;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// RoundHalfToEven as an int32, clamped to the int32 range; NaN gives 0.
[[nodiscard]] inline int32_t RoundToInt(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    const double rounded = RoundHalfToEven(value);
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    {
        return std::numeric_limits<int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

// The value cut toward zero as an int32, clamped to the int32 range; NaN gives 0. A figure read
// from outside (a hostile or corrupt one included) never reaches the undefined conversion.
[[nodiscard]] inline int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    const double cut = std::trunc(value);
    if (cut >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    {
        return std::numeric_limits<int32_t>::max();
    }
    if (cut <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(cut);
}

} // namespace engine
