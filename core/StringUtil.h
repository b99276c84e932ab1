#pragma once

#include "engine/platform/Point2.h"
#include "engine/text/ColorText.h"
#include "engine/text/TextEncoding.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Checks and conveniences for texts that players type or see: script classes of characters, the
// characters allowed in names and chat, weighted and byte lengths with cutting, number formatting,
// title case and label colour markup.
//
// Texts are UTF-8; a "character" is one UTF-16 code unit, as everywhere in the client, so a character
// beyond U+FFFF counts as the two halves of its surrogate pair (and no half passes any script check).
// Pure functions; any thread.
class StringUtil
{
public:
    // Character classes of one UTF-16 code unit.
    static bool IsEnglish(char16_t ch);
    static bool IsNumeric(char16_t ch);
    // Hangul syllables; with isAllowInitial also the Hangul jamo and compatibility jamo.
    static bool IsKorean(char16_t ch, bool isAllowInitial);
    static bool IsJapanese(char16_t ch);
    static bool IsChinese(char16_t ch);
    static bool IsBasicLatin(char16_t ch);
    // The 21 special characters a name may hold: ~ ! @ # $ % ^ & * ( ) _ + | < > ? / { } and the space.
    static bool IsAvailableSpecialCharacters(char16_t ch);
    // True when any character is a Thai letter or sign (U+0E01 to U+0E5B).
    static bool IsThai(std::string_view text);

    // Names: true when every character is English, a Hangul syllable, Japanese, Chinese, a digit or an
    // allowed special character. The empty text passes.
    static bool IsValiddStr(std::string_view strText);
    // Chat and words: true when some character is none of English, Korean (jamo included), Japanese,
    // Chinese, a digit or Basic Latin; false for the empty text.
    static bool IsValidSpeech(std::string_view text);
    // Two spaces in a row anywhere, or a space at the end.
    static bool IsDoubleSpaceChar(std::string_view text);
    static bool IsStartSpaceChar(std::string_view text);
    static bool IsIncludedSpaceChar(std::string_view text);
    static bool IsIncludedLineFeed(std::string_view text);

    // The weighted length: 1 for each ASCII letter or digit, 2 for every other character.
    static int GetTextLength(std::string_view text);
    static bool IsOverSizeANSI(std::string_view text, int maxSize);
    // maxSize minus the weighted length; negative when the text is over.
    static int GetANSILeftSize(std::string_view text, int maxSize);
    // (maxSize minus the weighted length, whether the weighted length is above maxSize).
    static std::pair<int, bool> GetOverSizeANSICount(std::string_view text, int maxSize);

    // Bytes of the text in the encoding; the empty text logs an error and gives 0.
    static int GetByteLength(std::string_view msg, engine::TextEncoding encoding);
    // When the text takes more than byteLength bytes in the encoding: its first sampleLength
    // characters followed by "..."; otherwise the text unchanged.
    static std::string GetLimitedByte(std::string_view msg, int byteLength, int sampleLength,
                                      engine::TextEncoding encoding);
    // The text with characters dropped from its end until it takes at most maxByte bytes in EUC-KR.
    static std::string LimitByte(std::string_view text, int maxByte);
    // "{EUC-KR byte length}/{maxByte} byte".
    static std::string GetByte(std::string_view text, int maxByte);
    // Only the decimal digits of the text (those of every script in the Basic Multilingual Plane).
    static std::string ExtractNumb(std::string_view text);

    // The number with "," group separators; "0" for zero.
    static std::string GetNumberToDigit(int32_t num);
    static std::string GetNumberToDigit(int64_t num);
    // The English ordinal ending of a rank: "st", "nd", "rd" after a last digit of 1, 2, 3 (21st,
    // 22nd, 23rd, 101st), except in the teens of each hundred (11th, 12th, 113th); "th" otherwise,
    // zero and negative numbers included.
    static std::string GetOrdinalSuffix(int64_t number);
    // "0" for exactly zero; with checkDecimal at most two decimals without trailing zeros ("0.##"),
    // otherwise exactly placeCount decimals (0 to 99), midpoints rounded away from zero.
    static std::string GetNumberToDecimalPlace(float num, int placeCount, bool checkDecimal);
    static std::string GetNumberToDecimalPlace(double num, int placeCount, bool checkDecimal);
    // En-US title case; words written wholly in capitals stay as they are.
    static std::string GetTitleCase(std::string_view text);
    // The label markup "[RRGGBB]text[-]" (alpha is not written).
    static std::string Coloring(engine::Rgba32 color, std::string_view str);
    // A text longer than overLength characters gets its first space turned into a line feed, unless
    // it already holds a line feed, starts with a space or has none.
    static std::string GetAddedFirstNewLine(std::string_view beforeText, int overLength);
    // The part after the last "_", or the whole text when it has none.
    static std::string GetLastIndexString(std::string_view szTemp);

    // Where a label with a centre pivot sits in its parent.
    struct CenteredLabelFrame
    {
        engine::Point2 localPosition;
        float width = 0.0f;
    };
    // The point beside the label: left of it by addPositionX when isFrontPos, else right of it, at
    // the label's height.
    static engine::Point2
    GetAddPositionXByLastWorldPostionOfFrontUILabelInPivotCenter(const CenteredLabelFrame& transFrontUILabel,
                                                                 bool isFrontPos, float addPositionX);

    // The text as it reads after a round trip through the encoding (characters it cannot hold
    // become "?").
    static std::string GetStringToEncodingType(std::string_view msg, engine::TextEncoding toType);
};
