/*
 * Pins two conversions from double to int32_t at their edges: RoundToInt goes to the nearest
 * integer, TruncateToInt drops the fraction, and both clamp to the type's range and turn NaN into
 * 0.
 */
#include "engine/text/Rounding.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace
{

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // Negative and positive zero compare equal, so the -0.4 row does not check the sign of the
    // result.
    const std::pair<double, double> cases[] = {{0.5, 0.0},   {1.5, 2.0},    {2.5, 2.0}, {3.5, 4.0},
                                               {-2.5, -2.0}, {-3.5, -4.0},  {2.4, 2.0}, {2.6, 3.0},
                                               {-0.4, -0.0}, {312.0, 312.0}};
    for (auto [value, expected] : cases)
    {
        EXPECT_EQ(engine::RoundHalfToEven(value), expected) << value;
    }
    // The product may land a hair off 312 in binary; rounding absorbs that, where truncation could
    // give 311.
    EXPECT_EQ(engine::RoundToInt(0.0312 * 10000), 312);
    EXPECT_EQ(engine::RoundToInt(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(engine::RoundToInt(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(engine::RoundToInt(std::nan("")), 0);
}

TEST(Rounding, TruncationCutsTowardZeroAndSaturates)
{
    const std::pair<double, int32_t> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2147483520.0f, 2147483520},
        {1e20, std::numeric_limits<int32_t>::max()},
        {-1e20, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min()},
        {std::nan(""), 0},
    };
    for (auto [value, expected] : cases)
    {
        EXPECT_EQ(engine::TruncateToInt(value), expected) << value;
    }
}

} // namespace
