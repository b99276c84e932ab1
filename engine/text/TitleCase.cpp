/*
 * Changes the case of UTF-8 text, either word by word for titles or for every character. Text is
 * decoded to code points, classified and mapped one at a time, then encoded again. ASCII is
 * handled by plain range checks, while other characters go through one shared locale object, so
 * the process's current locale has no influence.
 */
#include "engine/text/TitleCase.h"

#include "engine/text/Utf.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <vector>
#include <wctype.h>

namespace engine
{
namespace
{

// The Unicode character classes of glibc's built-in C.UTF-8 locale; without it only ASCII is cased.
locale_t CaseLocale()
{
    // Created once on first use, which C++ makes thread-safe, and kept for the life of the
    // process. A failed creation is remembered as null too, so each caller tests for it.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

bool IsLetter(char32_t c)
{
    if (c < 0x80)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    locale_t locale = CaseLocale();
    return locale && iswalpha_l(static_cast<wint_t>(c), locale);
}

bool IsLower(char32_t c)
{
    if (c < 0x80)
    {
        return c >= 'a' && c <= 'z';
    }
    locale_t locale = CaseLocale();
    return locale && iswlower_l(static_cast<wint_t>(c), locale);
}

char32_t ToUpper(char32_t c)
{
    if (c < 0x80)
    {
        return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    }
    locale_t locale = CaseLocale();
    return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale)) : c;
}

char32_t ToLower(char32_t c)
{
    if (c < 0x80)
    {
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    }
    locale_t locale = CaseLocale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

// Checks fixed blocks of combining characters, so the answer does not depend on the locale being
// available.
bool IsCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// Digits, marks and other non-separating characters stay inside a word.
bool IsWordSeparator(char32_t c)
{
    if (c < 0x80)
    {
        return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
    // Tested before the locale classes so that a mark never splits a word: "e" followed by U+0301
    // stays together with the letters after it.
    if (IsCombiningMark(c))
    {
        return false;
    }
    locale_t locale = CaseLocale();
    if (!locale)
    {
        // Without the locale, non-ASCII characters neither start a word nor end one.
        return false;
    }
    const wint_t w = static_cast<wint_t>(c);
    return iswspace_l(w, locale) || iswcntrl_l(w, locale) ||
           (iswpunct_l(w, locale) && !iswalnum_l(w, locale));
}

} // namespace

// Capitalises each word's first letter and leaves words written wholly in capitals alone: "hello
// WORLD" gives "Hello WORLD", and "hELLO" gives "Hello".
std::string ToTitleCase(std::string_view utf8)
{
    // Decoded in full first, because whether a word's rest is lowered is known only after scanning
    // ahead, and the rest is then revisited by index.
    std::vector<char32_t> text;
    text.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();)
    {
        text.push_back(DecodeUtf8(utf8, pos));
    }

    std::string out;
    out.reserve(utf8.size());
    // Appends [from, to) lower-cased when the word has a lower-case letter, else unchanged.
    const auto appendRest = [&](size_t from, size_t to, bool lowerIt)
    {
        for (size_t k = from; k < to; ++k)
        {
            AppendUtf8(out, lowerIt ? ToLower(text[k]) : text[k]);
        }
    };

    size_t i = 0;
    while (i < text.size())
    {
        // A digit before a word is copied here and the next letter still starts the word, so "3rd"
        // gives "3Rd", while the digit in "b2b" lies inside the word and gives "B2b".
        if (!IsLetter(text[i]))
        {
            AppendUtf8(out, text[i]);
            ++i;
            continue;
        }
        // The first letter's original case counts as well, so "hELLO" is lowered after its
        // capital.
        bool hasLower = IsLower(text[i]);
        AppendUtf8(out, ToUpper(text[i]));
        ++i;
        size_t restStart = i;
        while (i < text.size())
        {
            const char32_t c = text[i];
            if (IsLetter(c))
            {
                hasLower = hasLower || IsLower(c);
                ++i;
            }
            else if (c == '\'')
            {
                // The apostrophe ends a segment; what follows is lower-cased like the rest of a word.
                ++i;
                // Writes the segment, apostrophe included, under the case rule found so far.
                // "DON'T" gives "DON't": "ON'" has no lower-case letter and stays, then "T" is
                // lowered.
                appendRest(restStart, i, hasLower);
                restStart = i;
                hasLower = true;
            }
            else if (!IsWordSeparator(c))
            {
                ++i;
            }
            else
            {
                // The separator is not consumed; the outer loop copies it on its next pass.
                break;
            }
        }
        // Writes what remains since the last apostrophe or the first letter; for a one-letter word
        // the range is empty.
        appendRest(restStart, i, hasLower);
    }
    return out;
}

namespace
{

// Maps one code point to exactly one code point, so mappings that lengthen text, such as "ß" to
// "SS", cannot occur, though the byte length may still change.
template <typename Map> std::string MapEachCodePoint(std::string_view utf8, Map map)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();)
    {
        AppendUtf8(out, map(DecodeUtf8(utf8, pos)));
    }
    return out;
}

} // namespace

std::string ToUpperInvariant(std::string_view utf8)
{
    return MapEachCodePoint(utf8, ToUpper);
}

std::string ToLowerInvariant(std::string_view utf8)
{
    return MapEachCodePoint(utf8, ToLower);
}

} // namespace engine
