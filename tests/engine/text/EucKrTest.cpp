#include "engine/text/EucKr.h"

#include <gtest/gtest.h>

namespace
{

TEST(EucKr, ByteLengths)
{
    struct Case
    {
        const char* text;
        size_t bytes;
    };
    const Case cases[] = {
        {"", 0},
        {"abc 123", 7},
        {"\uAC00\uB098\uB2E4", 6}, // common syllables: two bytes each
        {"\uB620", 1},             // a syllable outside KS X 1001 becomes one '?'
        {"\U0001F600", 1},         // an emoji is one '?', not one per surrogate
        {"a\uAC00\U0001F600", 4},
        {"\u3131", 2}, // compatibility jamo are in the set
        {"\u4E00", 2}, // so are common Hanja
        {"\xFF", 1},   // malformed byte: one replacement
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(engine::EucKrByteLength(c.text), c.bytes) << c.text;
    }
}

TEST(EucKr, TruncatesWholeCharacters)
{
    EXPECT_EQ(engine::TruncateEucKrBytes("\uAC00\uB098\uB2E4", 5), "\uAC00\uB098");
    EXPECT_EQ(engine::TruncateEucKrBytes("\uAC00\uB098\uB2E4", 6), "\uAC00\uB098\uB2E4");
    EXPECT_EQ(engine::TruncateEucKrBytes("ab\uAC00", 3), "ab");
    EXPECT_EQ(engine::TruncateEucKrBytes("a\U0001F600b", 2), "a\U0001F600");
    EXPECT_EQ(engine::TruncateEucKrBytes("abc", 0), "");
}

TEST(EucKr, RoundTripReplacesWhatItCannotEncode)
{
    EXPECT_EQ(engine::ReplaceUnencodableEucKr("a\uAC00\uB620\U0001F600\xFF"), "a\uAC00???");
}

} // namespace
