/*
 * Pins the text helpers down with fixed inputs and results, from single characters through
 * whole-string checks, lengths and cuts to number forms, markup and line breaks. Several units of
 * length are in play: weighted UTF-16 units, encoded bytes and plain characters, so a limit that
 * fits one helper does not fit another. Tests that expect a message open a log capture before the
 * first call.
 */
#include "core/StringUtil.h"

#include "core/QeColorUtil.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace
{

using engine::TextEncoding;

TEST(StringUtilTest, CharacterClassesCoverTheirRanges)
{
    EXPECT_TRUE(StringUtil::IsEnglish(u'q'));
    EXPECT_FALSE(StringUtil::IsEnglish(u'é'));
    EXPECT_TRUE(StringUtil::IsNumeric(u'7'));
    // An Arabic-Indic three is refused here, although ExtractNumb keeps digits of other scripts.
    EXPECT_FALSE(StringUtil::IsNumeric(u'٣'));
    EXPECT_TRUE(StringUtil::IsKorean(u'한', false));
    // The flag decides about single jamo: with false this letter is refused, with true it passes,
    // as does 0x1100 from the separate conjoining block.
    EXPECT_FALSE(StringUtil::IsKorean(u'ㄱ', false));
    EXPECT_TRUE(StringUtil::IsKorean(u'ㄱ', true));
    EXPECT_TRUE(StringUtil::IsKorean(0x1100, true));
    EXPECT_TRUE(StringUtil::IsJapanese(u'か'));
    EXPECT_TRUE(StringUtil::IsJapanese(u'カ'));
    // The iteration mark lies outside both kana blocks and still has to count as Japanese.
    EXPECT_TRUE(StringUtil::IsJapanese(u'々'));
    EXPECT_TRUE(StringUtil::IsChinese(u'中'));
    EXPECT_TRUE(StringUtil::IsChinese(0x3400));
    EXPECT_FALSE(StringUtil::IsChinese(u'か'));
    EXPECT_TRUE(StringUtil::IsBasicLatin(u' '));
    EXPECT_TRUE(StringUtil::IsBasicLatin(0x7F));
    EXPECT_FALSE(StringUtil::IsBasicLatin(0x1F));

    int allowed = 0;
    // Counting over all of ASCII catches a character that is added to or dropped from the allowed
    // set, even if no check names it.
    for (char16_t ch = 0; ch < 0x80; ++ch)
        allowed += StringUtil::IsAvailableSpecialCharacters(ch) ? 1 : 0;
    EXPECT_EQ(allowed, 21);
    EXPECT_TRUE(StringUtil::IsAvailableSpecialCharacters(u'{'));
    EXPECT_FALSE(StringUtil::IsAvailableSpecialCharacters(u'-'));

    EXPECT_TRUE(StringUtil::IsThai("abc ก"));
    EXPECT_FALSE(StringUtil::IsThai("abc"));
}

TEST(StringUtilTest, NameAndSpeechChecks)
{
    // An empty name passes, whereas IsValidSpeech refuses empty text, so a caller that needs a
    // name must test for emptiness itself.
    EXPECT_TRUE(StringUtil::IsValiddStr(""));
    EXPECT_TRUE(StringUtil::IsValiddStr("Mira 한글 かな 中文 42 (~!)"));
    EXPECT_FALSE(StringUtil::IsValiddStr("ㄱㄴ")) << "jamo are not allowed in names";
    EXPECT_FALSE(StringUtil::IsValiddStr("a-b"));
    EXPECT_FALSE(StringUtil::IsValiddStr("🎮"));

    EXPECT_FALSE(StringUtil::IsValidSpeech(""));
    // False does not mean unreadable here: plain ASCII and Korean both give false, while an emoji
    // or Cyrillic text gives true.
    EXPECT_FALSE(StringUtil::IsValidSpeech("plain ascii, text-with.punctuation!"));
    EXPECT_FALSE(StringUtil::IsValidSpeech("ㅋㅋㅋ 한글"));
    EXPECT_TRUE(StringUtil::IsValidSpeech("hi 🎮"));
    EXPECT_TRUE(StringUtil::IsValidSpeech("привет"));

    EXPECT_TRUE(StringUtil::IsDoubleSpaceChar("two  spaces"));
    // One space at the very end is enough for true, without a second one beside it.
    EXPECT_TRUE(StringUtil::IsDoubleSpaceChar("ends "));
    EXPECT_FALSE(StringUtil::IsDoubleSpaceChar("two words"));
    EXPECT_FALSE(StringUtil::IsDoubleSpaceChar(""));
    EXPECT_TRUE(StringUtil::IsStartSpaceChar(" x"));
    EXPECT_FALSE(StringUtil::IsStartSpaceChar(""));
    EXPECT_TRUE(StringUtil::IsIncludedSpaceChar("a b"));
    EXPECT_TRUE(StringUtil::IsIncludedLineFeed("a\nb"));
    EXPECT_FALSE(StringUtil::IsIncludedLineFeed("a\rb"));
}

TEST(StringUtilTest, WeightedLengthCountsLettersAndDigitsOnce)
{
    // A Latin letter or digit weighs 1 and the other units shown weigh 2, so the emoji with its
    // two UTF-16 units comes to 4.
    EXPECT_EQ(StringUtil::GetTextLength("ab1"), 3);
    EXPECT_EQ(StringUtil::GetTextLength("한"), 2);
    EXPECT_EQ(StringUtil::GetTextLength(" "), 2);
    EXPECT_EQ(StringUtil::GetTextLength("."), 2);
    EXPECT_EQ(StringUtil::GetTextLength("🎮"), 4) << "two UTF-16 units";
    // The limit itself is still allowed: the two syllables weigh 4, which is over 3 but not over
    // 4.
    EXPECT_TRUE(StringUtil::IsOverSizeANSI("한글", 3));
    EXPECT_FALSE(StringUtil::IsOverSizeANSI("한글", 4));
    // What is left may go below zero: 4 - (2 + 2 + 1) = -1.
    EXPECT_EQ(StringUtil::GetANSILeftSize("한글a", 4), -1);
    // The pair holds the room left and whether the limit is passed: 4 - 2 = 2 with false, 4 - 5 =
    // -1 with true.
    EXPECT_EQ(StringUtil::GetOverSizeANSICount("ab", 4), std::make_pair(2, false));
    EXPECT_EQ(StringUtil::GetOverSizeANSICount("abcde", 4), std::make_pair(-1, true));
}

TEST(StringUtilTest, ByteLengthsAndCutting)
{
    engine::ScopedLogCapture log;
    // The Latin letter takes 1 byte and the syllable 3 in UTF-8 or 2 in EUC-KR; as UTF-16 both
    // take 2.
    EXPECT_EQ(StringUtil::GetByteLength("a한", TextEncoding::UTF8), 4);
    EXPECT_EQ(StringUtil::GetByteLength("a한", TextEncoding::EucKr), 3);
    EXPECT_EQ(StringUtil::GetByteLength("a한", TextEncoding::Unicode), 4);
    EXPECT_EQ(StringUtil::GetByteLength("", TextEncoding::UTF8), 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[StringUtil.GetByteLength] string is null"));

    // The first number is the limit that triggers a cut and the second the size of the sample
    // kept; the dots come on top of the sample.
    EXPECT_EQ(StringUtil::GetLimitedByte("Linux 6.1 한국어 build", 10, 4, TextEncoding::UTF8), "Linu...");
    EXPECT_EQ(StringUtil::GetLimitedByte("short", 10, 4, TextEncoding::UTF8), "short");
    EXPECT_EQ(StringUtil::GetLimitedByte("한국어", 8, 30, TextEncoding::UTF8), "한국어...")
        << "a sample longer than the text keeps it whole";

    // A syllable counts 2 bytes here, not the 3 of UTF-8: a limit of 5 holds two of them (4 bytes)
    // and 6 holds all three.
    EXPECT_EQ(StringUtil::LimitByte("가나다", 5), "가나");
    EXPECT_EQ(StringUtil::LimitByte("가나다", 6), "가나다");
    // Three syllables of 2 bytes plus two spaces and one digit make 9.
    EXPECT_EQ(StringUtil::GetByte("방 제목 1", 30), "9/30 byte");

    EXPECT_EQ(StringUtil::ExtractNumb("a1-b2 ３٤"), "12３٤") << "digits of other scripts stay";
    EXPECT_EQ(StringUtil::ExtractNumb("no digits"), "");

    // One question mark stands for each character that the encoding lacks, even for the emoji with
    // its two UTF-16 units.
    EXPECT_EQ(StringUtil::GetStringToEncodingType("a한🎮", TextEncoding::ASCII), "a??");
    EXPECT_EQ(StringUtil::GetStringToEncodingType("a한🎮", TextEncoding::EucKr), "a한?");
    EXPECT_EQ(StringUtil::GetStringToEncodingType("a한🎮", TextEncoding::UTF8), "a한🎮");
}

TEST(StringUtilTest, NumberFormsAndMarkup)
{
    EXPECT_EQ(StringUtil::GetNumberToDigit(0), "0");
    EXPECT_EQ(StringUtil::GetNumberToDigit(1234567), "1,234,567");
    EXPECT_EQ(StringUtil::GetNumberToDigit(-1000), "-1,000");
    EXPECT_EQ(StringUtil::GetNumberToDigit(int64_t{9000000000}), "9,000,000,000");

    struct Ordinal
    {
        int64_t rank;
        const char* suffix;
    };
    // 11 to 13 take "th" in every hundred, hence 111 to 113; zero and negative ranks take it too,
    // so -22 does not follow 22.
    const Ordinal ordinals[] = {{1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},   {10, "th"},  {11, "th"},
                                {12, "th"},  {13, "th"},  {21, "st"},  {22, "nd"},  {23, "rd"},  {24, "th"},
                                {101, "st"}, {111, "th"}, {112, "th"}, {113, "th"}, {0, "th"},   {-1, "th"},
                                {-22, "th"}};
    for (const Ordinal& o : ordinals)
        EXPECT_EQ(StringUtil::GetOrdinalSuffix(o.rank), o.suffix) << o.rank;

    // Zero is written without decimals even when trailing zeros are to be kept.
    EXPECT_EQ(StringUtil::GetNumberToDecimalPlace(0.0f, 2, false), "0");
    EXPECT_EQ(StringUtil::GetNumberToDecimalPlace(1.5f, 2, false), "1.50");
    // The float nearest to 2.675 lies slightly below it, so rounding its exact binary value would
    // give 2.67.
    EXPECT_EQ(StringUtil::GetNumberToDecimalPlace(2.675f, 2, false), "2.68");
    // The flag strips trailing zeros, and the point as well when nothing follows it.
    EXPECT_EQ(StringUtil::GetNumberToDecimalPlace(1.5f, 2, true), "1.5");
    EXPECT_EQ(StringUtil::GetNumberToDecimalPlace(1.0f, 2, true), "1");
    EXPECT_EQ(StringUtil::GetNumberToDecimalPlace(12.3456, 1, false), "12.3");

    // First letters are raised and the rest is left alone, so a word in capitals stays as it is.
    EXPECT_EQ(StringUtil::GetTitleCase("hello WORLD of games"), "Hello WORLD Of Games");
    // The alpha value 76 is left out of the tag, which carries red, green and blue.
    EXPECT_EQ(StringUtil::Coloring(engine::Rgba32{255, 174, 0, 76}, "Active"), "[FFAE00]Active[-]");
    EXPECT_EQ(StringUtil::Coloring(QeColorUtil::RANK_TAG, "R"), "[CF5D5D]R[-]");
    EXPECT_EQ(StringUtil::GetLastIndexString("Lobby_Shop_Icon"), "Icon");
    EXPECT_EQ(StringUtil::GetLastIndexString("plain"), "plain");

    // The pivot is in the centre, so half the width of 20 counts: 10 - 10 - 2 = -2 with true and
    // 10 + 10 + 2 = 22 with false, while y stays the same.
    const auto point = StringUtil::GetAddPositionXByLastWorldPostionOfFrontUILabelInPivotCenter(
        {{10.0f, 4.0f}, 20.0f}, true, 2.0f);
    EXPECT_EQ(point, (engine::Point2{-2.0f, 4.0f}));
    EXPECT_EQ(StringUtil::GetAddPositionXByLastWorldPostionOfFrontUILabelInPivotCenter({{10.0f, 4.0f}, 20.0f},
                                                                                       false, 2.0f),
              (engine::Point2{22.0f, 4.0f}));
}

TEST(StringUtilTest, FirstNewLine)
{
    engine::ScopedLogCapture log;
    EXPECT_EQ(StringUtil::GetAddedFirstNewLine("", 3), "");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[StringUtil.GetNewLineString] text is empty"));
    EXPECT_EQ(StringUtil::GetAddedFirstNewLine("has\nbreak here", 3), "has\nbreak here");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "[StringUtil.GetNewLineString] already text contains newLine"));
    EXPECT_EQ(StringUtil::GetAddedFirstNewLine("두 단어", 4), "두 단어") << "not longer than 4 characters";
    // The break takes the place of the first space, and later spaces stay.
    EXPECT_EQ(StringUtil::GetAddedFirstNewLine("두 단어", 3), "두\n단어");
    EXPECT_EQ(StringUtil::GetAddedFirstNewLine("long words here", 5), "long\nwords here");
    // A space at the very start is not replaced, and the search does not go on to the next one.
    EXPECT_EQ(StringUtil::GetAddedFirstNewLine(" leading space and more", 5), " leading space and more");
    EXPECT_EQ(StringUtil::GetAddedFirstNewLine("nospaceatall", 5), "nospaceatall");
}

} // namespace
