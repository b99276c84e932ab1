/*
 * Answers questions about UTF-8 text by converting it to UTF-16 and testing one code unit at a
 * time against fixed ranges, and builds small display strings. The single-unit tests are the base:
 * the name and chat checks combine them through AllUnits and AnyUnit, and the weighted length, on
 * which the size checks rest, uses two of them. Byte lengths, cutting and number formatting are
 * left to the engine's text functions, with arguments clamped or special-cased here first. Nothing
 * is kept between calls.
 */
#include "core/StringUtil.h"

#include "core/QeLogger.h"
#include "engine/text/EucKr.h"
#include "engine/text/Format.h"
#include "engine/text/TitleCase.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <array>

namespace
{

// Both ends belong to the range.
bool InRange(char16_t ch, char16_t low, char16_t high)
{
    return ch >= low && ch <= high;
}

// The first code unit of each run of ten decimal digits (general category Nd) in the Basic
// Multilingual Plane. Digits beyond it are surrogate pairs, whose halves are not digits.
constexpr std::array<char16_t, 37> kDigitRunStarts{
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// Relies on kDigitRunStarts being sorted in ascending order, so a new run must be inserted at its
// place and not appended.
bool IsDecimalDigit(char16_t ch)
{
    // Finds the first run that starts after ch, so the entry before it is the only run that can
    // hold ch. For U+0665 that entry is 0x0660 and the distance 5 makes it a digit; for U+003A it
    // is 0x0030 and the distance 10 does not.
    auto it = std::upper_bound(kDigitRunStarts.begin(), kDigitRunStarts.end(), ch);
    // A unit below U+0030 has no run before it, and it - 1 would point outside the array.
    if (it == kDigitRunStarts.begin())
    {
        return false;
    }
    return ch - *(it - 1) < 10;
}

// True for the empty text, since no unit fails the predicate; AnyUnit gives false for it.
template <typename Predicate> bool AllUnits(std::string_view text, Predicate predicate)
{
    const std::u16string units = engine::Utf8ToUtf16(text);
    return std::all_of(units.begin(), units.end(), predicate);
}

template <typename Predicate> bool AnyUnit(std::string_view text, Predicate predicate)
{
    const std::u16string units = engine::Utf8ToUtf16(text);
    return std::any_of(units.begin(), units.end(), predicate);
}

} // namespace

bool StringUtil::IsEnglish(char16_t ch)
{
    return InRange(ch, u'A', u'Z') || InRange(ch, u'a', u'z');
}

bool StringUtil::IsNumeric(char16_t ch)
{
    return InRange(ch, u'0', u'9');
}

// Single jamo such as U+314B pass only with isAllowInitial: IsValiddStr refuses them in names,
// IsValidSpeech accepts them in chat.
bool StringUtil::IsKorean(char16_t ch, bool isAllowInitial)
{
    if (InRange(ch, 0xAC00, 0xD7A3))
    {
        return true;
    }
    return isAllowInitial && (InRange(ch, 0x1100, 0x11FF) || InRange(ch, 0x3131, 0x318E));
}

// Hiragana, katakana, the iteration mark U+3005 and the shared ideographs. Since Chinese and
// Japanese use the same ideograph block, a character such as U+4E00 passes both this check and
// IsChinese, so neither tells the two languages apart.
bool StringUtil::IsJapanese(char16_t ch)
{
    return InRange(ch, 0x3040, 0x309F) || InRange(ch, 0x30A0, 0x30FF) || ch == 0x3005 ||
           InRange(ch, 0x4E00, 0x9FBF);
}

bool StringUtil::IsChinese(char16_t ch)
{
    return InRange(ch, 0x3400, 0x4DB5) || InRange(ch, 0x4E00, 0x9FFF) || InRange(ch, 0x2E80, 0x2EFF) ||
           InRange(ch, 0xF900, 0xFA6A);
}

bool StringUtil::IsBasicLatin(char16_t ch)
{
    return InRange(ch, 0x0020, 0x007F);
}

bool StringUtil::IsAvailableSpecialCharacters(char16_t ch)
{
    static constexpr std::u16string_view kAllowed = u"~!@#$%^&*()_+|<>?/{} ";
    return kAllowed.find(ch) != std::u16string_view::npos;
}

bool StringUtil::IsThai(std::string_view text)
{
    return AnyUnit(text, [](char16_t ch) { return InRange(ch, 0x0E01, 0x0E5B); });
}

bool StringUtil::IsValiddStr(std::string_view strText)
{
    return AllUnits(strText,
                    [](char16_t ch)
                    {
                        return IsEnglish(ch) || IsKorean(ch, false) || IsJapanese(ch) || IsChinese(ch) ||
                               IsNumeric(ch) || IsAvailableSpecialCharacters(ch);
                    });
}

// The result reports a character outside the accepted scripts: "hello" gives false, a Thai word
// gives true. A line feed also gives true, as it lies below the Basic Latin range that starts at
// U+0020.
bool StringUtil::IsValidSpeech(std::string_view text)
{
    return AnyUnit(text,
                   [](char16_t ch)
                   {
                       return !(IsEnglish(ch) || IsKorean(ch, true) || IsJapanese(ch) || IsChinese(ch) ||
                                IsNumeric(ch) || IsBasicLatin(ch));
                   });
}

bool StringUtil::IsDoubleSpaceChar(std::string_view text)
{
    // The empty test must come before back(), which is undefined on an empty view.
    return text.find("  ") != std::string_view::npos || (!text.empty() && text.back() == ' ');
}

bool StringUtil::IsStartSpaceChar(std::string_view text)
{
    return !text.empty() && text.front() == ' ';
}

bool StringUtil::IsIncludedSpaceChar(std::string_view text)
{
    return text.find(' ') != std::string_view::npos;
}

bool StringUtil::IsIncludedLineFeed(std::string_view text)
{
    return text.find('\n') != std::string_view::npos;
}

int StringUtil::GetTextLength(std::string_view text)
{
    int length = 0;
    for (char16_t ch : engine::Utf8ToUtf16(text))
    {
        // Spaces and punctuation weigh 2 as well: "Ab1 " is 1 + 1 + 1 + 2 = 5. A character beyond
        // U+FFFF is two units and weighs 4.
        length += IsEnglish(ch) || IsNumeric(ch) ? 1 : 2;
    }
    return length;
}

bool StringUtil::IsOverSizeANSI(std::string_view text, int maxSize)
{
    return GetTextLength(text) > maxSize;
}

int StringUtil::GetANSILeftSize(std::string_view text, int maxSize)
{
    return maxSize - GetTextLength(text);
}

std::pair<int, bool> StringUtil::GetOverSizeANSICount(std::string_view text, int maxSize)
{
    const int length = GetTextLength(text);
    return {maxSize - length, length > maxSize};
}

int StringUtil::GetByteLength(std::string_view msg, engine::TextEncoding encoding)
{
    if (msg.empty())
    {
        QeLogger::LogError("[StringUtil.GetByteLength] string is null");
        return 0;
    }
    return static_cast<int>(engine::EncodedByteLength(msg, encoding));
}

std::string StringUtil::GetLimitedByte(std::string_view msg, int byteLength, int sampleLength,
                                       engine::TextEncoding encoding)
{
    const size_t bytes = engine::EncodedByteLength(msg, encoding);
    // A negative byteLength is tested first, because the cast would turn it into a huge limit that
    // every text fits; as written it makes even the empty text take the shortened path.
    if (byteLength >= 0 && bytes <= static_cast<size_t>(byteLength))
    {
        return std::string(msg);
    }
    return engine::Utf16Left(msg, static_cast<size_t>(std::max(sampleLength, 0))) + "...";
}

std::string StringUtil::LimitByte(std::string_view text, int maxByte)
{
    // A negative maxByte counts as 0; cast directly it would become a huge limit and nothing would
    // be cut.
    return engine::TruncateEucKrBytes(text, static_cast<size_t>(std::max(maxByte, 0)));
}

std::string StringUtil::GetByte(std::string_view text, int maxByte)
{
    return engine::Format("{0}/{1} byte", static_cast<int32_t>(engine::EucKrByteLength(text)), maxByte);
}

// Digits are joined in order with nothing between them and stay in their own script: "Lv.12 (3)"
// becomes "123".
std::string StringUtil::ExtractNumb(std::string_view text)
{
    std::u16string digits;
    for (char16_t ch : engine::Utf8ToUtf16(text))
    {
        if (IsDecimalDigit(ch))
        {
            digits.push_back(ch);
        }
    }
    return engine::Utf16ToUtf8(digits);
}

std::string StringUtil::GetNumberToDigit(int32_t num)
{
    // The pattern "#,###" has no "0" placeholder and would print no digit for zero, hence the
    // separate case. 1234567 becomes "1,234,567".
    return num == 0 ? "0" : engine::FormatValue(num, "#,###");
}

std::string StringUtil::GetOrdinalSuffix(int64_t number)
{
    if (number <= 0)
        return "th";
    // The teens are decided before the last digit: 113 leaves 13 and takes "th", while 121 leaves
    // 21, passes on and takes "st" from its last digit 1.
    const int64_t lastTwo = number % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return "th";
    switch (number % 10)
    {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

std::string StringUtil::GetNumberToDigit(int64_t num)
{
    return num == 0 ? "0" : engine::FormatValue(num, "#,###");
}

namespace
{

// Shared by the float and double overloads, which compare with zero themselves before the number
// is wrapped in a FormatArg. Only an exact zero is shortened to "0"; 0.001 goes on to be
// formatted.
std::string DecimalPlaces(const engine::FormatArg& num, bool isZero, int placeCount, bool checkDecimal)
{
    if (isZero)
    {
        return "0";
    }
    if (checkDecimal)
    {
        return engine::FormatValue(num, "0.##");
    }
    // The clamp keeps the format text well formed: a placeCount of 2 gives "F2", -1 gives "F0" and
    // 150 gives "F99".
    return engine::FormatValue(num, "F" + std::to_string(std::clamp(placeCount, 0, 99)));
}

} // namespace

std::string StringUtil::GetNumberToDecimalPlace(float num, int placeCount, bool checkDecimal)
{
    return DecimalPlaces(num, num == 0.0f, placeCount, checkDecimal);
}

std::string StringUtil::GetNumberToDecimalPlace(double num, int placeCount, bool checkDecimal)
{
    return DecimalPlaces(num, num == 0.0, placeCount, checkDecimal);
}

std::string StringUtil::GetTitleCase(std::string_view text)
{
    return engine::ToTitleCase(text);
}

std::string StringUtil::Coloring(engine::Rgba32 color, std::string_view str)
{
    std::string out = "[" + engine::ToHexRgb(color) + "]";
    out.append(str);
    out.append("[-]");
    return out;
}

// With overLength 10, "Red Dragon Sword" has 16 characters, so its first space is replaced and
// "Dragon Sword" moves to the second line. Later spaces stay, and the text keeps its length.
std::string StringUtil::GetAddedFirstNewLine(std::string_view beforeText, int overLength)
{
    if (beforeText.empty())
    {
        QeLogger::LogWarning("[StringUtil.GetNewLineString] text is empty");
        return std::string();
    }
    if (beforeText.find('\n') != std::string_view::npos)
    {
        QeLogger::LogWarning("[StringUtil.GetNewLineString] already text contains newLine");
        return std::string(beforeText);
    }
    // A negative overLength skips this exit, so the text is treated as too long whatever its
    // length.
    if (overLength >= 0 && engine::Utf16Length(beforeText) <= static_cast<size_t>(overLength))
    {
        return std::string(beforeText);
    }
    const size_t space = beforeText.find(' ');
    std::string text(beforeText);
    if (space != std::string_view::npos && space != 0)
    {
        // Replacing one byte is sound in UTF-8, where the byte of a space never occurs inside a
        // longer character.
        text[space] = '\n';
    }
    return text;
}

// "icon_skill_12" gives "12"; a text that ends in "_" gives the empty text.
std::string StringUtil::GetLastIndexString(std::string_view szTemp)
{
    const size_t last = szTemp.rfind('_');
    return std::string(last == std::string_view::npos ? szTemp : szTemp.substr(last + 1));
}

engine::Point2 StringUtil::GetAddPositionXByLastWorldPostionOfFrontUILabelInPivotCenter(
    const CenteredLabelFrame& transFrontUILabel, bool isFrontPos, float addPositionX)
{
    // The pivot is the centre, so an edge lies half the width away. With x = 100, width 40 and
    // addPositionX 5 the result is 75 in front and 125 behind.
    const float halfWidth = transFrontUILabel.width * 0.5f;
    const float x = isFrontPos ? transFrontUILabel.localPosition.x - halfWidth - addPositionX
                               : transFrontUILabel.localPosition.x + halfWidth + addPositionX;
    return {x, transFrontUILabel.localPosition.y};
}

std::string StringUtil::GetStringToEncodingType(std::string_view msg, engine::TextEncoding toType)
{
    return engine::DecodeText(engine::EncodeText(msg, toType), toType);
}
