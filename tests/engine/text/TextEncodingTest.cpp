/*
 * Converts UTF-8 text to bytes in several encodings and back, and checks that the predicted byte
 * length matches what encoding yields. Characters an encoding lacks become '?', and broken input
 * decodes to U+FFFD.
 */
#include "engine/text/TextEncoding.h"

#include "engine/text/EucKr.h"
#include "engine/text/TitleCase.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

std::string Text(const crypto::Bytes& bytes)
{
    return crypto::ToText(bytes);
}

TEST(TextEncodingTest, EncodesAndDecodesEachEncoding)
{
    EXPECT_EQ(Text(EncodeText("a한", TextEncoding::UTF8)), "a\xED\x95\x9C");
    // Units are little-endian: 한 is U+D55C, stored as 5C D5. The explicit length of 4 keeps the
    // literal's embedded NUL.
    EXPECT_EQ(Text(EncodeText("a한", TextEncoding::Unicode)), std::string("a\0\x5C\xD5", 4));
    EXPECT_EQ(Text(EncodeText("a한", TextEncoding::ASCII)), "a?");
    EXPECT_EQ(Text(EncodeText("a한🎮", TextEncoding::EucKr)), "a\xC7\xD1?");
    // The emoji is a surrogate pair, so 2 + 2 + 4 = 8 bytes, yet in ASCII it is a single '?'.
    EXPECT_EQ(EncodedByteLength("a한🎮", TextEncoding::Unicode), 8u);
    EXPECT_EQ(EncodedByteLength("a한🎮", TextEncoding::ASCII), 3u);

    for (auto encoding : {TextEncoding::UTF8, TextEncoding::Unicode, TextEncoding::EucKr})
    {
        const std::string text = encoding == TextEncoding::EucKr ? "가나 abc 漢字" : "가나 abc 漢字 🎮";
        EXPECT_EQ(DecodeText(EncodeText(text, encoding), encoding), text);
        EXPECT_EQ(EncodedByteLength(text, encoding), EncodeText(text, encoding).size());
    }
    EXPECT_EQ(DecodeText(crypto::ToBytes("\xC7"), TextEncoding::EucKr), "\xEF\xBF\xBD") << "a cut character";
    // 61 00 reads as 'a'; the leftover 62 is half a unit.
    EXPECT_EQ(DecodeText(crypto::ToBytes(std::string("a\0b", 3)), TextEncoding::Unicode), "a\xEF\xBF\xBD");
    EXPECT_EQ(DecodeEucKr(EncodeEucKr("똠방각하")), "?방각하") << "똠 is outside KS X 1001";
}

TEST(TextEncodingTest, InvariantCaseMapping)
{
    EXPECT_EQ(ToUpperInvariant("qa_test ärger ß"), "QA_TEST ÄRGER ß");
    EXPECT_EQ(ToLowerInvariant("LIVE ÄRGER Ω한"), "live ärger ω한");
}

} // namespace
} // namespace engine
