/*
 * Checks text formatting by the rules of .NET. FormatValue writes one value by a standard or
 * custom format string, and Format fills a template whose items give an index and, optionally, a
 * width and a format for FormatValue. The value tests are tables that ExpectCases runs through. A
 * bad template or specifier throws FormatError, while the Try forms return nullopt and
 * FormatOrEmpty an empty string.
 */
#include "engine/text/Format.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

using engine::Format;
using engine::FormatArg;
using engine::FormatError;
using engine::FormatValue;

// FormatArg keeps the type of the value it is built from, so the casts in the tables matter: -1 as
// int8_t is FF in hex, as a plain int ffffffff.
struct ValueCase
{
    FormatArg value;
    const char* format;
    const char* expected;
};

void ExpectCases(const std::vector<ValueCase>& cases)
{
    for (const ValueCase& c : cases)
    {
        EXPECT_EQ(FormatValue(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
    }
}

TEST(FormatValue, IntegerStandardFormats)
{
    // The precision of D counts digits without the sign, so -7 with D3 is -007. Hex shows the
    // two's complement in the width of the type. E writes at least three exponent digits and six
    // decimals unless told otherwise, while G writes at least two exponent digits.
    ExpectCases({
        {0, "", "0"},
        {-42, "", "-42"},
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {12345, "D3", "12345"},
        {0, "D", "0"},
        {std::numeric_limits<int64_t>::min(), "D", "-9223372036854775808"},
        {std::numeric_limits<uint64_t>::max(), "", "18446744073709551615"},
        {255, "x", "ff"},
        {255, "X2", "FF"},
        {10, "X4", "000A"},
        {-1, "x", "ffffffff"},
        {static_cast<int8_t>(-1), "X", "FF"},
        {static_cast<int16_t>(-2), "X", "FFFE"},
        {static_cast<int64_t>(-1), "X", "FFFFFFFFFFFFFFFF"},
        {static_cast<uint8_t>(8), "x", "8"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "n0", "-1,234,567"},
        {1234, "N2", "1,234.00"},
        {999, "N0", "999"},
        {5, "F2", "5.00"},
        {5, "F0", "5"},
        {12345, "G2", "1.2E+04"},
        {12345, "G", "12345"},
        {1234, "E2", "1.23E+003"},
        {1234, "e", "1.234000e+003"},
        {5, "P0", "500 %"},
        {1234, "C", "\u00A41,234.00"},
    });
}

TEST(FormatValue, IntegerCustomFormats)
{
    // A 0 forces a digit, a # shows one only where the number has it. A comma between digits
    // groups by thousands, but each comma at the end divides by 1000, so 1234567 with two of them
    // is 1. Sections stand for positive, negative and zero: the negative one drops the sign,
    // giving (3) for -3, but an empty one falls back to the first section and -3 keeps its sign.
    ExpectCases({
        {5, "00", "05"},
        {-5, "00", "-05"},
        {123, "00", "123"},
        {42, "000", "042"},
        {42, "00000", "00042"},
        {0, "00000", "00000"},
        {0, "#,###", ""}, // .NET prints zero as nothing here; callers special-case it
        {1234567, "#,###", "1,234,567"},
        {-1234, "#,###", "-1,234"},
        {999, "#,###", "999"},
        {1000, "#,###", "1,000"},
        {5, "0,000", "0,005"},
        {1234567890, "#,##0", "1,234,567,890"},
        {1234567, "0,,", "1"},
        {1234, "0.##", "1234"},
        {5, "0.0", "5.0"},
        {5, "0.", "5"},
        {-3, "0;(0);zero", "(3)"},
        {0, "0;(0);zero", "zero"},
        {3, "0;(0);zero", "3"},
        {-3, "0;;zero", "-3"},
        {7, "'#'0", "#7"},
        {7, "\\#0", "#7"},
        {25, "0%", "2500%"},
        {12345, "0.00E+00", "1.23E+04"},
        {42, "abc", "abc"},
    });
}

TEST(FormatValue, FixedRoundsMidpointsAwayFromZero)
{
    // 2.5 becomes 3, where rounding half to even would give 2. The same holds for float: 2.675f is
    // stored slightly below 2.675 and still gives 2.68.
    ExpectCases({
        {0.5, "F0", "1"},
        {1.5, "F0", "2"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {-0.4, "F0", "0"}, // a negative that rounds to zero has no sign
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.01"}, // decided on the 15 significant digits, not the binary expansion
        {2.675f, "F2", "2.68"},
        {49.5f, "F0", "50"},
        {0.05, "F1", "0.1"},
        {0.05, "F3", "0.050"},
        {3.14159, "F", "3.14"},
        {1234.5, "N0", "1,235"},
        {1234.567, "N2", "1,234.57"},
        {-0.5, "N0", "-1"},
        {0.0, "N2", "0.00"},
        {1.5, "E2", "1.50E+000"},
        {0.125, "P1", "12.5 %"},
        {0.5f, "P0", "50 %"},
        {12.5, "0.", "13"},
        {59.6, "0.", "60"},
    });
}

TEST(FormatValue, FloatingCustomFormats)
{
    // Custom formats round midpoints the same way, and the sign goes when nothing but zero is
    // left, as with -0.001. In the last row the negative section supplies its own word for the
    // sign, and 0.25 rounds to 0.3.
    ExpectCases({
        {3.14159, "0.##", "3.14"},
        {3.0, "0.##", "3"},
        {0.0, "0.##", "0"},
        {-0.001, "0.##", "0"},
        {2.5, "0.##", "2.5"},
        {0.005, "0.##", "0.01"},
        {-1.256, "0.##", "-1.26"},
        {12.34, "0.0", "12.3"},
        {0.05, "0.0", "0.1"},
        {1536.0 / 1024.0, "0.0", "1.5"},
        {0.0, "#,###", ""},
        {1234.5, "#,###", "1,235"},
        {1234.5, "#,###.00", "1,234.50"},
        {0.25, "0%", "25%"},
        {-0.25, "0.0;minus 0.0", "minus 0.3"},
    });
}

TEST(FormatValue, GeneralFormOfFloatKeepsSevenDigits)
{
    // The exponent form starts at 1e7, one digit more than the seven kept, and at 1e-5 on the
    // small side; 0.0001 is still written out. R gives enough digits to read the same float back,
    // so a third of 100 has eight digits there instead of seven.
    ExpectCases({
        {0.1f, "", "0.1"},
        {1e7f, "", "1E+07"},
        {123456.789f, "", "123456.8"},
        {100.0f / 3.0f, "", "33.33333"},
        {300.0f, "", "300"},
        {2.5f, "G", "2.5"},
        {1e-5f, "", "1E-05"},
        {0.0001f, "", "0.0001"},
        {16777216.0f, "", "1.677722E+07"},
        {-0.0f, "", "0"},
        {0.1f, "G9", "0.100000001"},
        {100.0f / 3.0f, "R", "33.333332"},
        {1e7f, "R", "1E+07"},
        {16777216.0f, "R", "16777216"},
        {1234.5f, "g2", "1.2e+03"},
    });
}

TEST(FormatValue, GeneralFormOfDoubleKeepsFifteenDigits)
{
    // The sum of 0.1 and 0.2 is not exactly 0.3; fifteen digits hide the difference and R shows
    // it. A number of fifteen digits is written out, while 1e15 has sixteen and takes an exponent.
    // NaN and the infinities ignore the format.
    ExpectCases({
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {312.0 / 100.0, "", "3.12"},
        {5.0, "", "5"},
        {-1.25, "", "-1.25"},
        {std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
        {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
    });
}

TEST(FormatValue, NonNumericValuesIgnoreTheFormat)
{
    // Half of a surrogate pair is no character on its own and becomes U+FFFD. A null pointer and
    // an empty argument give empty text, even with a numeric format.
    ExpectCases({
        {true, "", "True"},
        {false, "N0", "False"},
        {'x', "", "x"},
        {u'\uAC00', "", "\uAC00"},
        {U'\U0001F600', "", "\U0001F600"},
        {u'\xD800', "", "\uFFFD"},
        {"text", "N0", "text"},
        {std::string("owned"), "", "owned"},
        {nullptr, "", ""},
        {FormatArg(), "D3", ""},
    });
}

TEST(FormatValue, RejectsSpecifiersTheTypeDoesNotTake)
{
    // D and x are for integers only. A single letter, alone or with digits after it, is read as a
    // standard specifier, so an unknown one is an error, whereas "abc" in the custom table is
    // copied as literal text. A precision of three digits is refused.
    EXPECT_THROW((void)FormatValue(1.5, "D3"), FormatError);
    EXPECT_THROW((void)FormatValue(1.5f, "x"), FormatError);
    EXPECT_THROW((void)FormatValue(5, "Q"), FormatError);
    EXPECT_THROW((void)FormatValue(5, "Z2"), FormatError);
    EXPECT_THROW((void)FormatValue(5, "F123"), FormatError);
}

TEST(Format, CompositeItems)
{
    // Items may come in any order, repeat, or leave arguments unused. Doubled braces stand for
    // one, so three in a row are a literal brace and the start of an item. A positive width aligns
    // to the right, a negative one to the left, and a longer text is never cut.
    EXPECT_EQ(Format("{0} of {1:N0}", 3, 12000), "3 of 12,000");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{{0}}"), "{0}");
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("a}}b{{c"), "a}b{c");
    EXPECT_EQ(Format("{0,5}|", "ab"), "   ab|");
    EXPECT_EQ(Format("{0,-5}|", "ab"), "ab   |");
    EXPECT_EQ(Format("{0,5:00}", 7), "   07");
    EXPECT_EQ(Format("{0,-4:x}|", 255), "ff  |");
    EXPECT_EQ(Format("{0,2}", "long"), "long");
    // Width counts UTF-16 units: two Hangul syllables are two, one emoji is two.
    EXPECT_EQ(Format("{0,3}", "\uAC00\uB098"), " \uAC00\uB098");
    EXPECT_EQ(Format("{0,3}", "\U0001F600"), " \U0001F600");
    EXPECT_EQ(Format("{0}/{1} byte", 12, 50), "12/50 byte");
    EXPECT_EQ(Format("{3:00}:{4:00}", 2024, 1, 2, 9, 5), "09:05");
    // x without a precision does not pad: 255, 0 and 128 become ff, 0 and 80, five digits in all.
    EXPECT_EQ(Format("<color=#{1:x}{2:x}{3:x}>{0}</color>", "t", static_cast<uint8_t>(255),
                     static_cast<uint8_t>(0), static_cast<uint8_t>(128)),
              "<color=#ff080>t</color>");
    EXPECT_EQ(Format("\uC6B0\uC2B9 {0}\uD68C({1:F0}%)", 3, 2.0f / 3.0f * 100.0f),
              "\uC6B0\uC2B9 3\uD68C(67%)");
    EXPECT_EQ(Format("{0:0.0} ms ({1:0.} fps)", 16.66, 60.02), "16.7 ms (60 fps)");
    EXPECT_EQ(Format("plain"), "plain");
}

TEST(Format, ArgumentListsOutliveTheirSources)
{
    // The string dies with the inner block before the list is used, so the argument must hold its
    // own copy of the text.
    std::vector<FormatArg> args;
    {
        std::string temporary = "gone";
        args.emplace_back(temporary);
        args.emplace_back(1.5);
    }
    EXPECT_EQ(engine::FormatList("{0}:{1}", args), "gone:1.5");
}

TEST(Format, MalformedFormatsThrow)
{
    // Each template gets one argument, which makes {1} an index out of range. Spaces before the
    // index, a sign in it and an empty width are refused, as are a width of 1000001 and an index
    // of 99999999.
    const char* bad[] = {"{",    "}",    "a}b",   "{0",    "{0:N0", "{1}",   "{a}",         "{-1}",
                         "{ 0}", "{0,}", "{0,x}", "{0,-}", "{0:{}", "x{0}{", "{0,1000001}", "{99999999}"};
    for (const char* format : bad)
    {
        EXPECT_THROW((void)Format(format, 1), FormatError) << format;
    }
    EXPECT_THROW((void)Format("{0}"), FormatError);
    // The template is well formed here; the error comes from the specifier, which a double does
    // not take.
    EXPECT_THROW((void)Format("{0:D3}", 1.5), FormatError);
}

TEST(Format, NonThrowingForms)
{
    std::string error;
    const FormatArg one[] = {1};
    EXPECT_EQ(engine::TryFormatList("{0}{1}", one, &error), std::nullopt);
    EXPECT_NE(error.find("Index 1"), std::string::npos) << error;
    EXPECT_EQ(engine::TryFormat("{0:00}", 3), "03");
    EXPECT_EQ(engine::TryFormat("{0", 3), std::nullopt);
    // One missing argument empties the whole result; the part already filled with 3 is not
    // returned.
    EXPECT_EQ(engine::FormatOrEmpty("{0} {1}", 3), "");
    EXPECT_EQ(engine::FormatOrEmpty("{0} {0}", 3), "3 3");
}

} // namespace
