#include "engine/text/Utf.h"

#include <gtest/gtest.h>

namespace
{

const std::string kEmoji = "\U0001F600"; // two UTF-16 units
const std::string kHangul = "\uAC00\uB098\uB2E4";

TEST(Utf, CountsUtf16Units)
{
    EXPECT_EQ(engine::Utf16Length(""), 0u);
    EXPECT_EQ(engine::Utf16Length("abc"), 3u);
    EXPECT_EQ(engine::Utf16Length(kHangul), 3u);
    EXPECT_EQ(engine::Utf16Length(kEmoji), 2u);
    EXPECT_EQ(engine::Utf16Length("a" + kEmoji + "b"), 4u);
    EXPECT_EQ(engine::Utf16Length("\xFF"), 1u);
    EXPECT_EQ(engine::Utf16Length("\xE0\x80"), 2u);
}

TEST(Utf, InvalidInputReadsAsReplacementCharacters)
{
    struct Case
    {
        std::string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong slash
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xE4\xB8", u"\uFFFD"},                           // truncated at the end
        {"\xE4\xB8"
         "a",
         u"\uFFFDa"},                  // truncated before ASCII
        {"\x80\x80", u"\uFFFD\uFFFD"}, // stray continuation bytes
        {"\xEF\xBF\xBD", u"\uFFFD"},   // a genuine U+FFFD
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(engine::Utf8ToUtf16(c.input), c.expected);
    }
    EXPECT_FALSE(engine::IsValidUtf8("a\xFF"));
    EXPECT_FALSE(engine::IsValidUtf8("\xE4\xB8"));
    EXPECT_FALSE(engine::IsValidUtf8("\xF0\x9F\x98"
                                     "a")); // a three-byte invalid subpart
    EXPECT_TRUE(engine::IsValidUtf8("\xEF\xBF\xBD" + kHangul + kEmoji));
    EXPECT_EQ(engine::SanitizeUtf8("a\xFF"
                                   "b"),
              "a\uFFFDb");
}

// Received WebSocket text is decoded this way: each maximal ill-formed subsequence becomes one
// U+FFFD, and well-formed text (NUL included) comes through as it is.
TEST(Utf, SanitizeReplacesEachMaximalIllFormedSubsequence)
{
    const std::string R = "\xEF\xBF\xBD";
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xC0\xAF", R + R},                 // overlong
        {"\xED\xA0\x80", R + R + R},         // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R}, // above U+10FFFF
        {"\xE2\x82", R},                     // truncated at the end
        {"\xE2\x82x", R + "x"},              // truncated before ASCII
        {"\xF0\x9F\x98", R},
        {"\x80\xBF", R + R},
        {"ab\xFF"
         "cd\xC3\xA9"
         "ef",
         "ab" + R +
             "cd\xC3\xA9"
             "ef"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(engine::SanitizeUtf8(c.in), c.out) << c.in;
    }
}

// The validator looks at whole words of ASCII at a time; a bad or multibyte sequence must be found
// wherever it falls in a word, and cut sequences at every end must still read as the decoder reads
// them. The reference is the decoder itself, one code point at a time.
TEST(Utf, WordAtATimeValidationAgreesWithTheDecoderAtEveryOffset)
{
    const auto reference = [](std::string_view text)
    {
        std::string out;
        for (size_t pos = 0; pos < text.size();)
        {
            engine::AppendUtf8(out, engine::DecodeUtf8(text, pos));
        }
        return out;
    };
    const std::string inserts[] = {"\xFF", "\x80", "\xC3\xA9", "\xE2\x82", "\xE2\x82\xAC", "\xED\xA0\x80",
                                   "\xF0\x9F\x98\x80", "\xF0\x9F\x98", "\xEF\xBF\xBD", "\xC0\xAF"};
    for (const std::string& insert : inserts)
    {
        for (size_t length = 0; length <= 70; ++length)
        {
            for (size_t at = 0; at <= length; ++at)
            {
                std::string text(length, 'a');
                text.insert(at, insert);
                const std::string expected = reference(text);
                ASSERT_EQ(engine::SanitizeUtf8(text), expected) << length << " " << at;
                ASSERT_EQ(engine::IsValidUtf8(text), expected == text) << length << " " << at;
            }
        }
    }
}

TEST(Utf, ConvertsBothWays)
{
    const std::string mixed = "a" + kHangul + kEmoji + "\u00E9";
    const std::u16string wide = engine::Utf8ToUtf16(mixed);
    EXPECT_EQ(wide, u"a\uAC00\uB098\uB2E4\U0001F600\u00E9");
    EXPECT_EQ(engine::Utf16ToUtf8(wide), mixed);
    EXPECT_EQ(engine::Utf16ToUtf8(u"\xD800"
                                  "a"),
              "\uFFFDa");
    EXPECT_EQ(engine::Utf16ToUtf8(u"a\xDC00"), "a\uFFFD");
    EXPECT_EQ(engine::Utf16ToUtf8(std::u16string(u"\xD83D")), "\uFFFD");
}

TEST(Utf, IndexesInUtf16Units)
{
    const std::string text = "a" + kEmoji + "\uAC00";
    EXPECT_EQ(engine::Utf16At(text, 0), u'a');
    EXPECT_EQ(engine::Utf16At(text, 1), u'\xD83D');
    EXPECT_EQ(engine::Utf16At(text, 2), u'\xDE00');
    EXPECT_EQ(engine::Utf16At(text, 3), u'\uAC00');
    EXPECT_EQ(engine::Utf16At(text, 4), u'\0');
}

TEST(Utf, CutsNeverSplitASurrogatePair)
{
    const std::string text = "a" + kEmoji + "b";
    EXPECT_EQ(engine::Utf16Left(text, 0), "");
    EXPECT_EQ(engine::Utf16Left(text, 1), "a");
    EXPECT_EQ(engine::Utf16Left(text, 2), "a"); // would end inside the emoji
    EXPECT_EQ(engine::Utf16Left(text, 3), "a" + kEmoji);
    EXPECT_EQ(engine::Utf16Left(text, 99), text);
    EXPECT_EQ(engine::Utf16Substring(text, 1, 2), kEmoji);
    EXPECT_EQ(engine::Utf16Substring(text, 2, 2), "b"); // would start inside the emoji
    EXPECT_EQ(engine::Utf16Substring(text, 3), "b");
    EXPECT_EQ(engine::Utf16Substring(text, 9), "");
    EXPECT_EQ(engine::Utf16Substring(kHangul, 1, 1), "\uB098");
}

TEST(Utf, ByteLimitEndsOnACodePoint)
{
    EXPECT_EQ(engine::TruncateUtf8Bytes(kHangul, 9), kHangul);
    EXPECT_EQ(engine::TruncateUtf8Bytes(kHangul, 8), "\uAC00\uB098");
    EXPECT_EQ(engine::TruncateUtf8Bytes(kHangul, 2), "");
    EXPECT_EQ(engine::TruncateUtf8Bytes("a" + kEmoji, 4), "a");
    EXPECT_EQ(engine::TruncateUtf8Bytes("abc", 0), "");
}

} // namespace
