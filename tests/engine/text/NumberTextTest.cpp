/*
 * Checks that decimal text parses to the exact value when the requested integer type can hold it,
 * and otherwise yields nullopt and not a clamped or partial number.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>
#include <limits>

namespace engine
{
namespace
{

TEST(NumberTextTest, DecimalIntegersFitTheirTypeOrGiveNothing)
{
    EXPECT_EQ(ParseDecimalInteger<int64_t>("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ParseDecimalInteger<int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseDecimalInteger<uint64_t>("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ParseDecimalInteger<uint64_t>("18446744073709551616"), std::nullopt);
    EXPECT_EQ(ParseDecimalInteger<int8_t>("-128"), int8_t{-128});
    EXPECT_EQ(ParseDecimalInteger<int8_t>("-129"), std::nullopt);
    // A minus sign does not by itself rule out an unsigned type: -0 is zero and fits, while -1
    // does not.
    EXPECT_EQ(ParseDecimalInteger<uint32_t>("-0"), 0u);
    EXPECT_EQ(ParseDecimalInteger<uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseDecimalInteger<int32_t>("+007"), 7);
    for (const char* bad : {"", "+", "-", " 1", "1 ", "1,000", "0x10", "--1", "1e3"})
        EXPECT_EQ(ParseDecimalInteger<int32_t>(bad), std::nullopt) << bad;
}

} // namespace
} // namespace engine
