/*
 * Turns values into text by composite format strings such as "{0,8:N2}". FormatList copies literal
 * text, parses each item and passes its argument to FormatOne, which picks a formatter by the
 * argument's kind. Numbers are first reduced to a Number, a string of decimal digits with a scale,
 * and then rounded and written either by a standard letter or by a custom pattern. Rounding has to
 * come before writing, since the fixed and scientific writers simply stop at the requested digit.
 * Bad input is reported by throwing FormatError, which TryFormatList turns into an empty result.
 */
#include "engine/text/Format.h"

#include "engine/text/Utf.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{

constexpr int kMaxPrecision = 99;
constexpr int kMaxAlignment = 100000; // far beyond any label; keeps a data typo from allocating megabytes
// Tested after each digit that is read, so the int being built up stays far from overflow.
constexpr int kMaxIndex = 1000000;
// Significant digits taken from a float or double unless the format asks for more. They hide
// binary noise: 0.1f widened to double is 0.100000001490..., but seven digits give 0.1.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A decimal number as significant digits: value = 0.d1d2d3... x 10^scale. `digits` has no leading or
// trailing zeros; zero is the empty digit string with scale 0.
struct Number
{
    bool negative = false;
    // Position of the decimal point relative to the first digit: 123.45 is "12345" with scale 3,
    // and 0.00123 is "123" with scale -2.
    int scale = 0;
    std::string digits;

    [[nodiscard]] bool IsZero() const { return digits.empty(); }
    // The '\0' past the end lets a writer tell "no digits left" from a real '0', so it can choose
    // between padding and leaving the place empty.
    [[nodiscard]] char DigitAt(size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
};

// Restores the Number invariant after any change to the digits. The scale stays put when zeros go,
// since it counts from the front: "1200" with scale 4 becomes "12" with scale 4. Zero also loses
// its sign here, which keeps "-0" out of the output.
void StripTrailingZeros(Number& n)
{
    while (!n.digits.empty() && n.digits.back() == '0')
    {
        n.digits.pop_back();
    }
    if (n.digits.empty())
    {
        n.scale = 0;
        n.negative = false;
    }
}

// Keeps `pos` digits, rounding the midpoint away from zero on the decimal digits, as the runtime the
// texts were written for does. A number that rounds to zero loses its sign.
void RoundNumber(Number& n, int pos)
{
    // The last kept place lies more than one place above the first digit, so the value is below
    // half a unit and becomes zero: 0.001 to one decimal has scale -2 and pos -1.
    if (pos < 0)
    {
        n.digits.clear();
        StripTrailingZeros(n);
        return;
    }
    const size_t keep = static_cast<size_t>(pos);
    if (keep >= n.digits.size())
    {
        return;
    }
    const bool up = n.digits[keep] >= '5';
    n.digits.resize(keep);
    if (up)
    {
        size_t i = keep;
        // Nines that would carry are dropped instead of turned into zeros, as trailing zeros are
        // implied. 1.996 kept to three digits goes from "199" to "1" and then to "2", still with
        // scale 1, and is written as 2.00.
        while (i > 0 && n.digits[i - 1] == '9')
        {
            --i;
        }
        n.digits.resize(i);
        if (i > 0)
        {
            n.digits[i - 1]++;
        }
        else
        {
            // The carry ran past the first digit, or no digit was kept: 9.99 to one decimal
            // becomes "1" with scale 2, which is 10, and 0.6 to no decimals becomes "1" with scale
            // 1.
            n.digits.assign(1, '1');
            n.scale++;
        }
    }
    StripTrailingZeros(n);
}

Number FromUnsigned(uint64_t magnitude, bool negative)
{
    Number n;
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    n.digits.assign(buffer, result.ptr);
    // Taken before the zeros are stripped, because the digit count is the magnitude only while
    // they are all there.
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    if (magnitude == 0)
    {
        n.digits.clear();
    }
    StripTrailingZeros(n);
    return n;
}

Number FromInteger(const FormatArg& arg)
{
    if (arg.IsSignedInteger())
    {
        const int64_t v = arg.SignedValue();
        // Negated as unsigned, because the smallest int64_t has no positive counterpart and -v
        // would overflow; this gives 9223372036854775808 for it.
        const uint64_t magnitude = v < 0 ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
        return FromUnsigned(magnitude, v < 0);
    }
    return FromUnsigned(arg.UnsignedValue(), false);
}

// Reads the digits and exponent of std::to_chars' scientific output ("1.2345e+02").
Number FromScientificText(std::string_view text, bool negative)
{
    Number n;
    n.negative = negative;
    // The text must contain an 'e', as std::to_chars always writes in scientific form; the loop
    // and the exponent below both depend on its position.
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
    {
        if (text[i] != '.')
        {
            n.digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars does not accept a leading '+' and would leave the exponent at 0.
    if (!exponentText.empty() && exponentText.front() == '+')
    {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The text has one digit before the point and a Number has none, so the scale is one higher:
    // "1.2345e+02" gives "12345" with scale 3.
    n.scale = exponent + 1;
    StripTrailingZeros(n);
    return n;
}

// `significant` correctly rounded significant digits of a finite value.
Number FromFloating(double value, int significant)
{
    // Also true for -0.0, which therefore comes out without a sign.
    if (value == 0.0)
    {
        return {};
    }
    char buffer[64];
    // The precision of scientific form counts the digits after the point, hence one less than the
    // significant digits.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value),
                                std::chars_format::scientific, significant - 1);
    return FromScientificText(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)),
                              std::signbit(value));
}

// The shortest digits that read back as the same float or double.
Number FromFloatingShortest(double value, bool isFloat)
{
    if (value == 0.0)
    {
        return {};
    }
    char buffer[64];
    // A float has to be converted as a float: the shortest digits for 0.1f are "1", whereas the
    // same value as a double needs many more to read back exactly.
    std::to_chars_result result =
        isFloat
            ? std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(static_cast<float>(value)),
                            std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    return FromScientificText(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)),
                              std::signbit(value));
}

// Writes the exponent padded with zeros to minDigits: 5 with three digits and a plus sign gives
// "E+005". A minus is written regardless of plusSign.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign)
{
    out.push_back(letter);
    if (exponent < 0)
    {
        out.push_back('-');
        exponent = -exponent;
    }
    else if (plusSign)
    {
        out.push_back('+');
    }
    std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits)
    {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// Integer part with optional "," groups of three, then `precision` decimals.
void AppendFixed(std::string& out, const Number& n, int precision, bool grouped)
{
    // Index of the next significant digit, carried over from the integer part to the decimals.
    // Once the digits run out, '0' fills the remaining places. Digits beyond the precision are not
    // looked at, so the number must be rounded beforehand.
    size_t d = 0;
    if (n.scale > 0)
    {
        for (int pos = n.scale; pos > 0; --pos)
        {
            const char c = n.DigitAt(d);
            out.push_back(c ? c : '0');
            if (c)
            {
                ++d;
            }
            // pos - 1 integer digits are still to come, and a comma belongs wherever that is a
            // multiple of three: in 1234567 after the 1 (six left) and after the 4 (three left).
            if (grouped && pos > 1 && (pos - 1) % 3 == 0)
            {
                out.push_back(',');
            }
        }
    }
    else
    {
        out.push_back('0');
    }
    if (precision > 0)
    {
        out.push_back('.');
        // Zeros between the point and the first digit, which the digit string does not hold:
        // 0.00123 has scale -2, so two zeros precede "123".
        int leadingZeros = n.scale < 0 ? -n.scale : 0;
        for (int i = 0; i < precision; ++i)
        {
            if (leadingZeros > 0)
            {
                out.push_back('0');
                --leadingZeros;
                continue;
            }
            const char c = n.DigitAt(d);
            out.push_back(c ? c : '0');
            if (c)
            {
                ++d;
            }
        }
    }
}

// Expects a number already rounded to precision + 1 digits. The exponent is scale - 1 because one
// digit stands before the point: 123.45 has scale 3 and ends in E+002. Zero has no first digit to
// read, so it is written as '0' with exponent 0.
void AppendScientific(std::string& out, const Number& n, int precision, char letter, int minExponentDigits)
{
    out.push_back(n.IsZero() ? '0' : n.digits[0]);
    if (precision > 0)
    {
        out.push_back('.');
        for (int i = 1; i <= precision; ++i)
        {
            const char c = n.DigitAt(static_cast<size_t>(i));
            out.push_back(c ? c : '0');
        }
    }
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter, minExponentDigits, true);
}

// The general form: plain digits unless the exponent is at least `maxDigits` or below -4.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char exponentLetter)
{
    // The exponent is scale - 1, so 0.0001 (scale -3) stays plain while 0.00001 (scale -4) becomes
    // 1E-05.
    const bool scientific = !n.IsZero() && (n.scale > maxDigits || n.scale < -3);
    if (scientific)
    {
        out.push_back(n.digits[0]);
        if (n.digits.size() > 1)
        {
            out.push_back('.');
            out.append(n.digits, 1);
        }
        AppendExponent(out, n.scale - 1, exponentLetter, 2, true);
        return;
    }
    size_t d = 0;
    if (n.scale > 0)
    {
        for (int pos = 0; pos < n.scale; ++pos)
        {
            const char c = n.DigitAt(d);
            out.push_back(c ? c : '0');
            if (c)
            {
                ++d;
            }
        }
    }
    else
    {
        out.push_back('0');
    }
    // The point appears only when digits are left for it, so the general form never ends in a bare
    // point or in padding zeros.
    if (d < n.digits.size())
    {
        out.push_back('.');
        for (int i = n.scale; i < 0; ++i)
        {
            out.push_back('0');
        }
        out.append(n.digits, d);
    }
}

struct StandardFormat
{
    char letter = 0;    // upper-cased
    char original = 0;  // as written, for x/X and e/E
    int precision = -1; // -1 when not given
};

// "X", "x2", "N0", "F12"... A single letter and up to two digits; anything else is a custom pattern.
std::optional<StandardFormat> ParseStandard(std::string_view specifier)
{
    if (specifier.empty())
    {
        // "{0}" and "{0:}" both arrive here and get the general form.
        return StandardFormat{'G', 'G', -1};
    }
    const char c = specifier[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
    {
        return std::nullopt;
    }
    // One non-digit after the letter makes the whole text a custom pattern, while a lone letter is
    // always read as a standard format, even one that is rejected later.
    for (size_t i = 1; i < specifier.size(); ++i)
    {
        if (specifier[i] < '0' || specifier[i] > '9')
        {
            return std::nullopt;
        }
    }
    StandardFormat f;
    f.original = c;
    f.letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    if (specifier.size() > 1)
    {
        // A letter with three or more digits, such as "F100", is an error and does not fall back
        // to a custom pattern.
        if (specifier.size() > 3)
        {
            throw FormatError("Format precision out of range: \"" + std::string(specifier) + "\"");
        }
        int precision = 0;
        std::from_chars(specifier.data() + 1, specifier.data() + specifier.size(), precision);
        f.precision = precision;
    }
    return f;
}

// Callers rely on [[noreturn]]: they end a switch with this call and have no return statement
// after it.
[[noreturn]] void ThrowBadSpecifier(std::string_view specifier, const char* type)
{
    throw FormatError("Format specifier \"" + std::string(specifier) + "\" is not valid for " + type);
}

// Call this after rounding, which clears the sign of a number that became zero; -0.001 with "F2"
// then gives "0.00".
void AppendSigned(std::string& out, const Number& n)
{
    if (n.negative && !n.IsZero())
    {
        out.push_back('-');
    }
}

// The standard formats shared by integers and floating values, applied to their decimal digits.
// `generalDigits` is the precision "G" uses when none is written (0 = all digits, for integers).
std::string FormatStandardNumber(Number n, const StandardFormat& f, int generalDigits, std::string_view specifier,
                                 const char* type)
{
    std::string out;
    switch (f.letter)
    {
    case 'F':
    case 'N':
    {
        const int precision = f.precision < 0 ? 2 : f.precision;
        // The scale counts the integer digits, so adding the decimals gives the digits to keep:
        // 1234.567 with "N2" keeps 4 + 2 and becomes 1,234.57.
        RoundNumber(n, n.scale + precision);
        AppendSigned(out, n);
        AppendFixed(out, n, precision, f.letter == 'N');
        return out;
    }
    case 'P':
    {
        const int precision = f.precision < 0 ? 2 : f.precision;
        // Moving the point two places multiplies by 100 without any arithmetic on the digits:
        // 0.1234 goes from scale 0 to 2 and prints as 12.34 %. Zero must keep scale 0 to remain a
        // valid Number.
        if (!n.IsZero())
        {
            n.scale += 2;
        }
        RoundNumber(n, n.scale + precision);
        AppendSigned(out, n);
        AppendFixed(out, n, precision, true);
        out += " %";
        return out;
    }
    case 'C':
    {
        const int precision = f.precision < 0 ? 2 : f.precision;
        RoundNumber(n, n.scale + precision);
        AppendSigned(out, n);
        // The currency sign goes between the minus and the digits, as in "-¤1.00".
        out += "\u00A4";
        AppendFixed(out, n, precision, true);
        return out;
    }
    case 'E':
    {
        const int precision = f.precision < 0 ? 6 : f.precision;
        // One digit stands before the point, so "E2" keeps three: 1234.5 becomes 1.23E+003.
        RoundNumber(n, precision + 1);
        AppendSigned(out, n);
        AppendScientific(out, n, precision, f.original == 'e' ? 'e' : 'E', 3);
        return out;
    }
    case 'G':
    case 'R':
    {
        // "G" rounds to its precision (or the type's default); "R" keeps the shortest digits it was given
        // and switches to exponent notation only beyond the type's default precision; integers without
        // a precision never use exponent notation.
        int maxDigits = std::numeric_limits<int>::max();
        // "G0" counts as no precision, just like "G". Integers pass 0 for generalDigits, so
        // without a precision maxDigits stays at its maximum and all their digits are written.
        const int precision = f.letter == 'G' && f.precision > 0 ? f.precision : generalDigits;
        if (f.letter == 'G' && precision > 0)
        {
            RoundNumber(n, precision);
            maxDigits = precision;
        }
        else if (precision > 0)
        {
            // Lets a value with more digits than the default stay plain as long as its digits
            // reach the units: the double 1234567890123456 has 16 digits and scale 16, so no
            // exponent is used.
            maxDigits = std::max(static_cast<int>(n.digits.size()), precision);
        }
        AppendSigned(out, n);
        AppendGeneral(out, n, maxDigits, f.original == 'g' ? 'e' : 'E');
        return out;
    }
    default:
        ThrowBadSpecifier(specifier, type);
    }
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Start offsets of the sections of a custom pattern (";" outside quotes and escapes).
std::array<std::string_view, 3> SplitSections(std::string_view pattern, int& count)
{
    // The sections are views into the pattern, so they are valid only as long as its text is.
    std::array<std::string_view, 3> sections{};
    count = 0;
    size_t start = 0;
    // The step at i == size() acts as a closing ';', which makes "0;-0" two sections.
    for (size_t i = 0; i <= pattern.size(); ++i)
    {
        if (i == pattern.size() || pattern[i] == ';')
        {
            if (count < 3)
            {
                sections[static_cast<size_t>(count)] = pattern.substr(start, i - start);
            }
            ++count;
            start = i + 1;
            continue;
        }
        const char c = pattern[i];
        if (c == '\\')
        {
            ++i;
        }
        else if (c == '\'' || c == '"')
        {
            const size_t close = pattern.find(c, i + 1);
            // An unclosed quote takes in the rest of the pattern. Stopping at size() - 1 lets the
            // loop's increment land on size(), where the last section is closed.
            i = close == std::string_view::npos ? pattern.size() - 1 : close;
        }
    }
    // Sections after the third are counted but not stored, so the count is cut back to what the
    // array holds.
    count = std::min(count, 3);
    return sections;
}

// Picks the section for a positive (0), negative (1) or zero (2) value; an empty section falls back to
// the first.
size_t FindSection(const std::array<std::string_view, 3>& sections, int count, int wanted)
{
    if (wanted > 0 && wanted < count && !sections[static_cast<size_t>(wanted)].empty())
    {
        return static_cast<size_t>(wanted);
    }
    return 0;
}

// Works in two passes over one section. The first counts placeholders and finds the point,
// grouping, scaling and exponent, then rounds the number to fit; the second writes the text. Both
// must skip quotes, escapes and exponents alike, or the places counted would not match the places
// written.
std::string FormatCustom(Number n, std::string_view pattern)
{
    int sectionCount = 0;
    const auto sections = SplitSections(pattern, sectionCount);

    size_t section = FindSection(sections, sectionCount, n.IsZero() ? 2 : n.negative ? 1 : 0);
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = std::numeric_limits<int>::max();
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    std::string_view format;

    // Runs a second time only when rounding turned the value into zero and the pattern has another
    // section for that. The number is zero by then, so there is no third pass. The counters start
    // afresh because they describe a different section.
    for (;;)
    {
        format = sections[section];
        digitCount = 0;
        decimalPos = -1;
        firstDigit = std::numeric_limits<int>::max();
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;

        for (size_t i = 0; i < format.size(); ++i)
        {
            const char c = format[i];
            switch (c)
            {
            case '#':
                ++digitCount;
                break;
            case '0':
                // firstDigit is the index of the first '0' placeholder and lastDigit the index
                // just after the last one. Zeros are forced between these two places, even where a
                // '#' stands.
                if (firstDigit == std::numeric_limits<int>::max())
                {
                    firstDigit = digitCount;
                }
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0)
                {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                // A comma before the first placeholder or after the point has no effect.
                if (digitCount > 0 && decimalPos < 0)
                {
                    if (thousandPos >= 0)
                    {
                        // Commas in a row at one place are counted together. A comma at a later
                        // place shows that the earlier one stood between digits, which means
                        // grouping.
                        if (thousandPos == digitCount)
                        {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                // Only the scale changes here; the percent sign itself is copied as ordinary text
                // by the second pass.
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
            {
                const size_t close = format.find(c, i + 1);
                i = close == std::string_view::npos ? format.size() : close;
                break;
            }
            case '\\':
                ++i;
                break;
            case 'E':
            case 'e':
                // An 'E' is an exponent only with a zero behind it, directly or after a sign;
                // otherwise it is plain text. Its zeros are skipped so that they do not count as
                // digit placeholders.
                if (i + 1 < format.size() &&
                    (format[i + 1] == '0' || ((format[i + 1] == '+' || format[i + 1] == '-') &&
                                              i + 2 < format.size() && format[i + 2] == '0')))
                {
                    ++i;
                    while (i + 1 < format.size() && (format[i + 1] == '0'))
                    {
                        ++i;
                    }
                    scientific = true;
                }
                break;
            default:
                // The per-mille sign is the UTF-8 sequence E2 80 B0.
                if (static_cast<unsigned char>(c) == 0xE2 && format.substr(i, 3) == "\u2030")
                {
                    scaleAdjust += 3;
                    // Steps over the other two bytes of the sign.
                    i += 2;
                }
                break;
            }
        }
        // Without a point the number ends after the last placeholder.
        if (decimalPos < 0)
        {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0)
        {
            // Commas right before the point divide by a thousand each, and others ask for
            // grouping. "0,," shows 1234567 as 1 because the scale drops from 7 to 1, and "#,##0,"
            // does both and shows 1,235.
            if (thousandPos == decimalPos)
            {
                scaleAdjust -= thousandCount * 3;
            }
            else
            {
                thousandSeps = true;
            }
        }

        if (!n.IsZero())
        {
            // Changing the number in place is sound here because a repeated pass happens only with
            // zero, which skips this block.
            n.scale += scaleAdjust;
            // Scientific form keeps one digit per placeholder. Otherwise the integer digits and
            // the decimal places of the pattern are kept: 3.14159 with "0.00" keeps 1 + 3 - 1 = 3
            // digits, giving 3.14.
            const int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            if (n.IsZero())
            {
                // With "0.0;-0.0;none", 0.04 rounds to zero and is then written by the third
                // section as "none".
                const size_t zeroSection = FindSection(sections, sectionCount, 2);
                if (zeroSection != section)
                {
                    section = zeroSection;
                    continue;
                }
            }
        }
        break;
    }

    // Both are now measured from the decimal point, in the units of digPos: 1 is the ones place, 0
    // the tenths, -1 the hundredths. "#,##0.0#" gives firstDigit 1 and lastDigit -1, so the ones
    // and the tenths are always shown.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific)
    {
        digPos = decimalPos;
        adjust = 0;
    }
    else
    {
        // digPos is the place of the next digit. adjust is positive when the number has more
        // integer digits than the pattern has placeholders, and negative when placeholders come
        // before its first digit. For "0" and 123 it is 2; for "000" and 7 it is -2.
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }

    std::string out;
    // The sign is written only by the first section; the negative section writes its own.
    if (n.negative && !n.IsZero() && section == 0)
    {
        out.push_back('-');
    }

    size_t d = 0;
    auto nextDigit = [&]() -> char
    {
        const char c = n.DigitAt(d);
        if (c)
        {
            ++d;
        }
        return c;
    };
    // Has to be called before digPos is lowered, since it tests the place of the digit just
    // written.
    auto groupAfter = [&]()
    {
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0)
        {
            out.push_back(',');
        }
    };

    bool decimalWritten = false;
    for (size_t i = 0; i < format.size(); ++i)
    {
        const char c = format[i];
        // The surplus digits go out at the first placeholder or point, so text in front stays in
        // front: "$0" with 123 writes "$", then "12", and the placeholder itself adds the 3.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.'))
        {
            // Integer digits beyond the placeholders the pattern has.
            while (adjust > 0)
            {
                const char digit = nextDigit();
                out.push_back(digit ? digit : '0');
                groupAfter();
                --digPos;
                --adjust;
            }
        }
        switch (c)
        {
        case '#':
        case '0':
        {
            char digit;
            // This placeholder lies ahead of the first significant digit and takes none. It shows
            // a zero only from the first '0' placeholder on: "#00" with 7 gives "07". The same
            // rule supplies the zeros behind the point, so 0.05 with "#.##" gives ".05".
            if (adjust < 0)
            {
                ++adjust;
                digit = digPos <= firstDigit ? '0' : '\0';
            }
            else
            {
                digit = nextDigit();
                if (!digit)
                {
                    // The digits have run out; zeros continue up to the last '0' placeholder, and
                    // any '#' after it stays empty.
                    digit = digPos > lastDigit ? '0' : '\0';
                }
            }
            if (digit)
            {
                out.push_back(digit);
                groupAfter();
            }
            --digPos;
            break;
        }
        case '.':
            // digPos reaches 0 once the integer places are done, and only one point is ever
            // written.
            if (digPos != 0 || decimalWritten)
            {
                break;
            }
            // The point needs something after it, either a forced zero or a remaining digit:
            // "0.##" shows 5 as "5" and 5.5 as "5.5".
            if (lastDigit < 0 || (decimalPos < digitCount && n.DigitAt(d) != '\0'))
            {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        // Commas were already turned into grouping or scaling by the first pass.
        case ',':
            break;
        case '\'':
        case '"':
        {
            const size_t close = format.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end;
            break;
        }
        case '\\':
            if (i + 1 < format.size())
            {
                out.push_back(format[++i]);
            }
            break;
        case 'E':
        case 'e':
        {
            if (!scientific)
            {
                out.push_back(c);
                break;
            }
            bool plusSign = false;
            size_t j = i + 1;
            if (j < format.size() && format[j] == '+')
            {
                plusSign = true;
                ++j;
            }
            else if (j < format.size() && format[j] == '-')
            {
                ++j;
            }
            int zeros = 0;
            while (j < format.size() && format[j] == '0')
            {
                ++zeros;
                ++j;
            }
            // The loop's own increment then moves past the last zero of the exponent.
            i = j - 1;
            // The pattern puts decimalPos digits before the point, and the exponent makes up the
            // rest: 12345 with "0.00E+00" has scale 5 and decimalPos 1, giving 1.23E+04.
            const int exponent = n.IsZero() ? 0 : n.scale - decimalPos;
            AppendExponent(out, exponent, c, std::min(zeros, 10), plusSign);
            // The exponent is written once; a later 'E' in the pattern is plain text.
            scientific = false;
            break;
        }
        default:
            // Copies byte by byte, which carries multi-byte UTF-8 characters through unchanged.
            out.push_back(c);
            break;
        }
    }
    return out;
}

std::string FormatInteger(const FormatArg& arg, std::string_view specifier)
{
    const std::optional<StandardFormat> standard = ParseStandard(specifier);
    if (!standard)
    {
        return FormatCustom(FromInteger(arg), specifier);
    }
    // A precision that was not given stays -1, which is below any digit count, so nothing is
    // padded.
    const int precision = std::min(standard->precision, kMaxPrecision);
    switch (standard->letter)
    {
    case 'D':
    {
        Number n = FromInteger(arg);
        std::string digits = n.IsZero() ? std::string("0") : n.digits;
        if (!n.IsZero())
        {
            // Puts back the zeros a Number leaves out: 1200 is held as "12" with scale 4, so two
            // are added.
            digits.append(static_cast<size_t>(n.scale) - n.digits.size(), '0');
        }
        std::string out;
        AppendSigned(out, n);
        // The sign does not count towards the precision: -5 with "D3" gives "-005".
        if (static_cast<int>(digits.size()) < precision)
        {
            out.append(static_cast<size_t>(precision) - digits.size(), '0');
        }
        out += digits;
        return out;
    }
    case 'X':
    {
        uint64_t bits =
            arg.IsSignedInteger() ? static_cast<uint64_t>(arg.SignedValue()) : arg.UnsignedValue();
        // A negative value was sign-extended to 64 bits, so it is cut to the width of its own
        // type: an 8-bit -1 shows as FF, not as sixteen F's. Other kinds keep all 64 bits.
        switch (arg.GetKind())
        {
        case FormatArg::Kind::Int8:
        case FormatArg::Kind::UInt8:
            bits &= 0xFFu;
            break;
        case FormatArg::Kind::Int16:
        case FormatArg::Kind::UInt16:
            bits &= 0xFFFFu;
            break;
        case FormatArg::Kind::Int32:
        case FormatArg::Kind::UInt32:
            bits &= 0xFFFFFFFFu;
            break;
        default:
            break;
        }
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), bits, 16);
        std::string digits(buffer, result.ptr);
        // std::to_chars writes lower-case hexadecimal letters, which is already right for "x".
        if (standard->original == 'X')
        {
            for (char& c : digits)
            {
                if (c >= 'a' && c <= 'f')
                {
                    c = static_cast<char>(c - 'a' + 'A');
                }
            }
        }
        std::string out;
        if (static_cast<int>(digits.size()) < precision)
        {
            out.append(static_cast<size_t>(precision) - digits.size(), '0');
        }
        out += digits;
        return out;
    }
    default:
    {
        StandardFormat f = *standard;
        f.precision = precision;
        return FormatStandardNumber(FromInteger(arg), f, 0, specifier, "an integer");
    }
    }
}

std::string FormatFloating(double value, bool isFloat, std::string_view specifier)
{
    // Parsed before the NaN and infinity tests, so "F100" throws for those values too.
    const std::optional<StandardFormat> standard = ParseStandard(specifier);
    if (std::isnan(value))
    {
        return "NaN";
    }
    if (std::isinf(value))
    {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    const int defaultDigits = isFloat ? kFloatDigits : kDoubleDigits;
    if (!standard)
    {
        // A custom pattern sees at most 7 or 15 significant digits; any further placeholders are
        // filled as if the number had ended.
        return FormatCustom(FromFloating(value, defaultDigits), specifier);
    }
    StandardFormat f = *standard;
    f.precision = std::min(f.precision, kMaxPrecision);
    const char* type = isFloat ? "a float" : "a double";
    switch (f.letter)
    {
    case 'R':
        return FormatStandardNumber(FromFloatingShortest(value, isFloat), f, defaultDigits, specifier, type);
    case 'G':
    {
        // Nine digits are enough to identify any float and 17 any double, so asking for more adds
        // nothing.
        const int maxSource = isFloat ? 9 : 17;
        // A precision above the default has to be met at the conversion itself, since RoundNumber
        // can drop digits but not recover them. "G17" shows the double 0.1 as 0.10000000000000001.
        const int digits = f.precision > defaultDigits ? std::min(f.precision, maxSource) : defaultDigits;
        return FormatStandardNumber(FromFloating(value, digits), f, defaultDigits, specifier, type);
    }
    case 'F':
    case 'N':
    case 'P':
    case 'C':
    case 'E':
        // Reducing to the default digits first makes decimal midpoints round as they read: the
        // double 2.675 is stored slightly below that value, but its 15 digits are "2675", so "F2"
        // gives 2.68.
        return FormatStandardNumber(FromFloating(value, defaultDigits), f, defaultDigits, specifier, type);
    default:
        ThrowBadSpecifier(specifier, type);
    }
}

// Only numeric kinds look at the specifier. For empty, boolean, character and text arguments it is
// ignored, even one that would be invalid for a number.
std::string FormatOne(const FormatArg& arg, std::string_view specifier)
{
    switch (arg.GetKind())
    {
    case FormatArg::Kind::Empty:
        return {};
    case FormatArg::Kind::Bool:
        return arg.UnsignedValue() ? "True" : "False";
    case FormatArg::Kind::Char:
    {
        std::string out;
        AppendUtf8(out, static_cast<char32_t>(arg.UnsignedValue()));
        return out;
    }
    case FormatArg::Kind::Text:
        return arg.TextValue();
    case FormatArg::Kind::Float:
        return FormatFloating(arg.FloatingValue(), true, specifier);
    case FormatArg::Kind::Double:
        return FormatFloating(arg.FloatingValue(), false, specifier);
    default:
        return FormatInteger(arg, specifier);
    }
}

// The position is a byte offset into the format text, counted from zero.
[[noreturn]] void ThrowMalformed(std::string_view format, size_t at, const char* what)
{
    throw FormatError(std::string(what) + " at position " + std::to_string(at) + " of \"" +
                      std::string(format) + "\"");
}

} // namespace

std::string FormatValue(const FormatArg& value, std::string_view format)
{
    return FormatOne(value, format);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const size_t size = format.size();
    size_t i = 0;
    while (i < size)
    {
        const char c = format[i];
        // A closing brace outside an item is legal only when doubled; the ones that end items are
        // consumed further down.
        if (c == '}')
        {
            if (i + 1 < size && format[i + 1] == '}')
            {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowMalformed(format, i, "Unmatched '}'");
        }
        if (c != '{')
        {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < size && format[i + 1] == '{')
        {
            out.push_back('{');
            i += 2;
            continue;
        }

        // A format item: index, optional alignment, optional format text.
        const size_t itemStart = i;
        ++i;
        if (i >= size || !IsAsciiDigit(format[i]))
        {
            ThrowMalformed(format, itemStart, "Expected an argument index");
        }
        int index = 0;
        while (i < size && IsAsciiDigit(format[i]))
        {
            index = index * 10 + (format[i] - '0');
            if (index >= kMaxIndex)
            {
                ThrowMalformed(format, itemStart, "Argument index too large");
            }
            ++i;
        }
        // Spaces are allowed after the index but not before it: "{0 ,5}" is valid and "{ 0}" is
        // not.
        while (i < size && format[i] == ' ')
        {
            ++i;
        }
        int alignment = 0;
        bool leftAlign = false;
        if (i < size && format[i] == ',')
        {
            ++i;
            while (i < size && format[i] == ' ')
            {
                ++i;
            }
            if (i < size && format[i] == '-')
            {
                leftAlign = true;
                ++i;
            }
            if (i >= size || !IsAsciiDigit(format[i]))
            {
                ThrowMalformed(format, itemStart, "Expected an alignment");
            }
            while (i < size && IsAsciiDigit(format[i]))
            {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > kMaxAlignment)
                {
                    ThrowMalformed(format, itemStart, "Alignment too large");
                }
                ++i;
            }
            while (i < size && format[i] == ' ')
            {
                ++i;
            }
        }
        std::string_view specifier;
        if (i < size && format[i] == ':')
        {
            ++i;
            const size_t specStart = i;
            // The specifier ends at the first '}', so braces cannot be part of a pattern, not even
            // doubled or quoted.
            while (i < size && format[i] != '}')
            {
                if (format[i] == '{')
                {
                    ThrowMalformed(format, i, "Unexpected '{' in a format item");
                }
                ++i;
            }
            specifier = format.substr(specStart, i - specStart);
        }
        // Reached both when the text ends too early and when something unexpected follows the
        // index or alignment, as in "{0x}".
        if (i >= size || format[i] != '}')
        {
            ThrowMalformed(format, itemStart, "Unclosed format item");
        }
        ++i;
        // Checked only after the whole item has been parsed, so a syntax error is reported ahead
        // of a missing argument.
        if (static_cast<size_t>(index) >= args.size())
        {
            ThrowMalformed(format, itemStart,
                           ("Index " + std::to_string(index) + " is beyond the " +
                            std::to_string(args.size()) + " argument(s)")
                               .c_str());
        }

        std::string text = FormatOne(args[static_cast<size_t>(index)], specifier);
        // Measured with Utf16Length and not text.size(), because UTF-8 bytes would overstate the
        // width of non-ASCII text and leave columns short.
        const size_t width = Utf16Length(text);
        // The comparison comes first because an unsigned difference would wrap to a huge padding.
        // Alignment is a minimum width, so longer text is written in full.
        const size_t pad =
            static_cast<size_t>(alignment) > width ? static_cast<size_t>(alignment) - width : 0;
        if (!leftAlign)
        {
            out.append(pad, ' ');
        }
        out += text;
        if (leftAlign)
        {
            out.append(pad, ' ');
        }
    }
    return out;
}

std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArg> args,
                                         std::string* error)
{
    // Only FormatError is caught; other exceptions, such as a failed allocation, still reach the
    // caller.
    try
    {
        return FormatList(format, args);
    }
    catch (const FormatError& e)
    {
        // The message is optional for the caller, and *error keeps its old value when formatting
        // succeeds.
        if (error)
        {
            *error = e.what();
        }
        return std::nullopt;
    }
}

} // namespace engine
