/*
 * Sends a parse error up a chain of three small functions: ParseDigit creates it, SumOfDigits and
 * CheckAll pass it on, and the test compares the message that arrives.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

engine::Result<int> ParseDigit(char c)
{
    if (c < '0' || c > '9')
        return engine::Error(std::string("not a digit: ") + c);
    return c - '0';
}

// VH_TRY hands the first failure up unchanged and yields values otherwise.
engine::Result<int> SumOfDigits(const std::string& text)
{
    int sum = 0;
    for (char c : text)
        sum += VH_TRY(ParseDigit(c));
    return sum;
}

engine::Result<void> CheckAll(const std::string& text)
{
    // The sum is dropped; VH_TRY is here for its early return, which carries the error from a
    // Result<int> into a Result<void>.
    VH_TRY(SumOfDigits(text));
    return {};
}

} // namespace

TEST(Result, TryPropagatesTheFirstErrorAndYieldsValues)
{
    EXPECT_EQ(SumOfDigits("123").Value(), 6);
    auto failed = SumOfDigits("1x2y");
    ASSERT_TRUE(failed.IsError());
    EXPECT_EQ(failed.ErrorMessage(), "not a digit: x");
    EXPECT_TRUE(CheckAll("42").HasValue());
    EXPECT_EQ(CheckAll("4?").ErrorMessage(), "not a digit: ?");
    EXPECT_EQ(failed.ValueOr(-1), -1);
    EXPECT_EQ(failed.GetError().WithContext("reading").Message(), "reading: not a digit: x");
}
