#include "engine/text/AsciiText.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace
{

TEST(AsciiText, OnlyAsciiLettersCompareWithoutCase)
{
    struct Case
    {
        std::string_view a, b;
        bool equal;
    };
    const Case cases[] = {
        {"Content-Length", "content-length", true},
        {"TRUE", "true", true},
        {"", "", true},
        {"true", "tru", false},
        // '@' and '`' sit next to the letters: a sloppy lowering would take them for 'A'/'a' neighbours.
        {"@", "`", false},
        {"[", "{", false},
        // UTF-8 bytes are compared as they are, never folded.
        {"\xC3\x84", "\xC3\xA4", false},
        {"이름", "이름", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::EqualsIgnoreAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(AsciiText, LinesEndAtEveryKindOfLineEnd)
{
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(engine::SplitLines("a\nb\r\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(engine::SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(engine::SplitLines("\r\n"), (Lines{""}));
    EXPECT_EQ(engine::SplitLines(""), Lines{});
    EXPECT_EQ(engine::SplitLines("one line"), (Lines{"one line"}));
}

} // namespace
