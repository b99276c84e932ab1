#include "engine/text/Utf.h"

#include <cstdint>
#include <cstring>
#include <simdjson.h>

namespace engine
{
namespace
{

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

size_t Utf16Units(char32_t codePoint)
{
    return codePoint >= 0x10000 ? 2 : 1;
}

// Calls `visit(codePoint, byteStart, byteEnd)` for each code point of the text in order; stops early
// when the visitor returns false.
template <typename Visitor> void ForEachCodePoint(std::string_view text, Visitor&& visit)
{
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t start = pos;
        const char32_t cp = DecodeUtf8(text, pos);
        if (!visit(cp, start, pos))
        {
            return;
        }
    }
}

} // namespace

char32_t DecodeUtf8(std::string_view text, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
    {
        ++pos;
        return lead;
    }
    size_t length;
    char32_t cp;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        cp = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0)
        {
            low = 0xA0; // overlong below
        }
        else if (lead == 0xED)
        {
            high = 0x9F; // surrogates above
        }
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0)
        {
            low = 0x90;
        }
        else if (lead == 0xF4)
        {
            high = 0x8F; // beyond U+10FFFF
        }
    }
    else
    {
        ++pos;
        return kReplacementCharacter;
    }
    ++pos;
    for (size_t i = 1; i < length; ++i)
    {
        if (pos >= text.size())
        {
            return kReplacementCharacter;
        }
        const unsigned char b = byte(pos);
        if (i == 1 ? (b < low || b > high) : !IsContinuation(b))
        {
            return kReplacementCharacter; // the offending byte starts the next read
        }
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    {
        cp = kReplacementCharacter;
    }
    if (cp < 0x80)
    {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace
{

constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr size_t kVectorValidationMinimum = 64;

uint64_t LoadWord(const unsigned char* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

// The first byte at or after `pos` that is not ASCII, or `size`. Text is mostly ASCII (JSON, keys,
// markup), so it is looked at 32 and then 8 bytes at a time; a block that holds a byte with its
// high bit set is finished byte by byte.
size_t SkipAscii(const unsigned char* bytes, size_t pos, size_t size)
{
    while (pos + 32 <= size)
    {
        const uint64_t any = LoadWord(bytes + pos) | LoadWord(bytes + pos + 8) | LoadWord(bytes + pos + 16) |
                             LoadWord(bytes + pos + 24);
        if ((any & kHighBits) != 0)
        {
            break;
        }
        pos += 32;
    }
    while (pos + 8 <= size && (LoadWord(bytes + pos) & kHighBits) == 0)
    {
        pos += 8;
    }
    while (pos < size && bytes[pos] < 0x80)
    {
        ++pos;
    }
    return pos;
}

// The length of the well-formed sequence that starts with the non-ASCII byte at `pos`, or 0 when
// it is malformed (the same rules as DecodeUtf8: no overlong forms, no surrogates, nothing above
// U+10FFFF, nothing cut short by the end).
size_t SequenceLength(const unsigned char* bytes, size_t pos, size_t size)
{
    const unsigned char lead = bytes[pos];
    const size_t left = size - pos;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        return left >= 2 && IsContinuation(bytes[pos + 1]) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        if (left < 3)
        {
            return 0;
        }
        const unsigned char second = bytes[pos + 1];
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return second >= low && second <= high && IsContinuation(bytes[pos + 2]) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        if (left < 4)
        {
            return 0;
        }
        const unsigned char second = bytes[pos + 1];
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return second >= low && second <= high && IsContinuation(bytes[pos + 2]) &&
                       IsContinuation(bytes[pos + 3])
                   ? 4
                   : 0;
    }
    return 0;
}

// The end of the valid run that starts at `pos`: ASCII bytes and well-formed sequences (a genuine
// U+FFFD included); it stops at the first byte of a malformed sequence or at the end.
size_t ValidRunEnd(std::string_view text, size_t pos)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    while (pos < size)
    {
        if (bytes[pos] < 0x80)
        {
            // A long ASCII run goes a word at a time; a lone space between words does not pay
            // for setting that up.
            pos = pos + 8 <= size && (LoadWord(bytes + pos) & kHighBits) == 0
                      ? SkipAscii(bytes, pos + 8, size)
                      : pos + 1;
            continue;
        }
        const size_t length = SequenceLength(bytes, pos, size);
        if (length == 0)
        {
            return pos;
        }
        pos += length;
    }
    return pos;
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    // simdjson's validator checks the same rules (no overlong forms, no surrogates, nothing above
    // U+10FFFF) many bytes at a time, multibyte text included, where the loop above goes one
    // sequence at a time. Below a few words the call costs more than it saves.
    if (text.size() >= kVectorValidationMinimum)
    {
        return simdjson::validate_utf8(text.data(), text.size());
    }
    return ValidRunEnd(text, 0) == text.size();
}

std::string SanitizeUtf8(std::string_view text)
{
    if (IsValidUtf8(text))
    {
        return std::string(text);
    }
    size_t end = ValidRunEnd(text, 0);
    std::string out;
    out.reserve(text.size() + 16);
    size_t pos = 0;
    while (true)
    {
        // Valid runs are copied whole; each malformed sequence becomes one U+FFFD.
        out.append(text.substr(pos, end - pos));
        pos = end;
        if (pos == text.size())
        {
            return out;
        }
        DecodeUtf8(text, pos);
        AppendUtf8(out, kReplacementCharacter);
        end = ValidRunEnd(text, pos);
    }
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    ForEachCodePoint(text,
                     [&](char32_t cp, size_t, size_t)
                     {
                         if (cp >= 0x10000)
                         {
                             cp -= 0x10000;
                             out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
                             out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
                         }
                         else
                         {
                             out.push_back(static_cast<char16_t>(cp));
                         }
                         return true;
                     });
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        }
        else
        {
            AppendUtf8(out, unit); // a lone surrogate becomes U+FFFD here
        }
    }
    return out;
}

size_t Utf16Length(std::string_view text)
{
    size_t units = 0;
    ForEachCodePoint(text,
                     [&](char32_t cp, size_t, size_t)
                     {
                         units += Utf16Units(cp);
                         return true;
                     });
    return units;
}

char16_t Utf16At(std::string_view text, size_t index)
{
    size_t unit = 0;
    char16_t found = 0;
    ForEachCodePoint(text,
                     [&](char32_t cp, size_t, size_t)
                     {
                         if (cp >= 0x10000)
                         {
                             if (index == unit)
                             {
                                 found = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                             }
                             else if (index == unit + 1)
                             {
                                 found = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
                             }
                         }
                         else if (index == unit)
                         {
                             found = static_cast<char16_t>(cp);
                         }
                         unit += Utf16Units(cp);
                         return unit <= index;
                     });
    return found;
}

std::string Utf16Substring(std::string_view text, size_t start, size_t count)
{
    const size_t end = count > std::string_view::npos - start ? std::string_view::npos : start + count;
    std::string out;
    size_t unit = 0;
    ForEachCodePoint(text,
                     [&](char32_t cp, size_t, size_t)
                     {
                         const size_t next = unit + Utf16Units(cp);
                         if (unit >= start && next <= end)
                         {
                             AppendUtf8(out, cp);
                         }
                         unit = next;
                         return unit < end;
                     });
    return out;
}

std::string Utf16Left(std::string_view text, size_t count)
{
    return Utf16Substring(text, 0, count);
}

std::string TruncateUtf8Bytes(std::string_view text, size_t maxBytes)
{
    std::string out;
    ForEachCodePoint(text,
                     [&](char32_t cp, size_t, size_t)
                     {
                         std::string encoded;
                         AppendUtf8(encoded, cp);
                         if (out.size() + encoded.size() > maxBytes)
                         {
                             return false;
                         }
                         out += encoded;
                         return true;
                     });
    return out;
}

} // namespace engine
