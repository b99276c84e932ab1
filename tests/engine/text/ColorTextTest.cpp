/*
 * Checks the reading and writing of colours as text: ParseHexColor takes hex digits with or
 * without a hash, ParseHtmlColor wants a hash or a colour name, and both answer nullopt to
 * anything else.
 */
#include "engine/text/ColorText.h"

#include <gtest/gtest.h>

namespace
{

using engine::Rgba32;

TEST(ColorText, ParsesHexForms)
{
    // In the short forms each digit is doubled: F80 gives FF, 88, 00, which is 255, 136, 0, and a
    // fourth digit C gives CC, 204. Without alpha digits the alpha is 255.
    EXPECT_EQ(engine::ParseHexColor("#F80"), (Rgba32{255, 136, 0, 255}));
    EXPECT_EQ(engine::ParseHexColor("#f80c"), (Rgba32{255, 136, 0, 204}));
    EXPECT_EQ(engine::ParseHexColor("#12AbEf"), (Rgba32{0x12, 0xAB, 0xEF, 255}));
    EXPECT_EQ(engine::ParseHexColor("#12345678"), (Rgba32{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(engine::ParseHexColor("FFC15FFF"), (Rgba32{0xFF, 0xC1, 0x5F, 0xFF}));
    EXPECT_EQ(engine::ParseHexColor("A5A5A5"), (Rgba32{0xA5, 0xA5, 0xA5, 255}));
}

TEST(ColorText, RejectsMalformedText)
{
    // Spaces are not trimmed, and a wrong number of digits is never padded or cut.
    for (const char* bad :
         {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GG0000", " #FFF", "#FFF ", "##FFF", "0xFFF"})
    {
        EXPECT_EQ(engine::ParseHexColor(bad), std::nullopt) << bad;
        EXPECT_EQ(engine::ParseHtmlColor(bad), std::nullopt) << bad;
    }
}

TEST(ColorText, HtmlFormsNeedAHashOrAName)
{
    EXPECT_EQ(engine::ParseHtmlColor("#FF0000"), (Rgba32{255, 0, 0, 255}));
    EXPECT_EQ(engine::ParseHtmlColor("red"), (Rgba32{255, 0, 0, 255}));
    EXPECT_EQ(engine::ParseHtmlColor("Grey"), (Rgba32{128, 128, 128, 255}));
    EXPECT_EQ(engine::ParseHtmlColor("FF0000"), std::nullopt);
    EXPECT_EQ(engine::ParseHtmlColor("notacolor"), std::nullopt);
}

TEST(ColorText, WritesHex)
{
    // The alpha of 10 is dropped; false selects small letters.
    EXPECT_EQ(engine::ToHexRgb({255, 0, 128, 10}), "FF0080");
    EXPECT_EQ(engine::ToHexRgb({255, 0, 128, 10}, false), "ff0080");
    EXPECT_EQ(engine::ToHexRgba({1, 2, 3, 4}), "01020304");
    const Rgba32 color{0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(engine::ParseHexColor(engine::ToHexRgba(color)), color);
}

} // namespace
