/*
 * Checks which part of a secret the log mask shows: nothing but the byte count, or two characters
 * at each end.
 */
#include "startup/signin/SignInLog.h"

#include <gtest/gtest.h>

namespace
{

TEST(SignInLogTest, AMaskedSecretKeepsAtMostItsEnds)
{
    struct Case
    {
        const char* secret;
        const char* masked;
    };
    // Lengths are bytes, not characters: six three-byte characters count as 18.
    const Case cases[] = {
        {"", "(empty)"},
        {"short", "\u2026 (5 bytes)"},
        {"123456789012345", "\u2026 (15 bytes)"},
        {"5f0c2a4e-9b1d-4e77-8a3c-2d6b1e9f4a70", "5f\u202670 (36 bytes)"},
        {"tk-with spaces and more", "\u2026 (23 bytes)"},
        {"\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80", "\u2026 (18 bytes)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskForLog(c.secret), c.masked) << c.secret;
}

} // namespace
