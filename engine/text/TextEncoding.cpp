/*
 * Converts text between UTF-8 and four byte encodings by a switch on the encoding, and reads whole
 * files whose leading mark names their encoding. Multi-byte units are assembled and split by
 * explicit shifts, so results do not depend on the machine's byte order. EncodedByteLength mirrors
 * EncodeText case by case, so a change to one needs the same change in the other. No state is kept
 * between calls.
 */
#include "engine/text/TextEncoding.h"

#include "engine/text/EucKr.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <initializer_list>

namespace engine
{

namespace
{

// The bytes viewed as text, without a copy.
std::string_view AsText(crypto::ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool StartsWith(crypto::ByteView bytes, std::initializer_list<uint8_t> prefix)
{
    // The size test comes first because std::equal reads as many bytes as the prefix has, which
    // would run past the end of a shorter input.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::string DecodeUtf16(crypto::ByteView bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // The condition i + 1 < size leaves an odd last byte unread. Big-endian AC 00 gives the unit
    // 0xAC00; little-endian needs 00 AC for the same unit.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        units.push_back(bigEndian ? static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1])
                                  : static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    std::string out = Utf16ToUtf8(units);
    // Added after the conversion, so the leftover byte gives one replacement character of its own
    // and never pairs with a preceding surrogate.
    if (bytes.size() % 2 != 0)
    {
        AppendUtf8(out, kReplacementCharacter);
    }
    return out;
}

std::string DecodeUtf32(crypto::ByteView bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    for (; i + 3 < bytes.size(); i += 4)
    {
        // Each byte is widened to char32_t before shifting; as a promoted int, a byte of 0x80 or
        // more shifted by 24 would reach the sign bit.
        const char32_t cp = bigEndian ? (char32_t(bytes[i]) << 24) | (char32_t(bytes[i + 1]) << 16) |
                                            (char32_t(bytes[i + 2]) << 8) | char32_t(bytes[i + 3])
                                      : char32_t(bytes[i]) | (char32_t(bytes[i + 1]) << 8) |
                                            (char32_t(bytes[i + 2]) << 16) | (char32_t(bytes[i + 3]) << 24);
        AppendUtf8(out, cp);
    }
    // One to three leftover bytes give a single replacement character together, not one each.
    if (i < bytes.size())
    {
        AppendUtf8(out, kReplacementCharacter);
    }
    return out;
}

} // namespace

crypto::Bytes EncodeText(std::string_view utf8, TextEncoding encoding)
{
    switch (encoding)
    {
    case TextEncoding::UTF8:
        return crypto::ToBytes(SanitizeUtf8(utf8));
    case TextEncoding::Unicode:
    {
        const std::u16string units = Utf8ToUtf16(utf8);
        crypto::Bytes out;
        out.reserve(units.size() * 2);
        for (char16_t unit : units)
        {
            // Low byte first: U+AC00 is written as 00 AC.
            out.push_back(static_cast<uint8_t>(unit & 0xFF));
            out.push_back(static_cast<uint8_t>(unit >> 8));
        }
        return out;
    }
    case TextEncoding::ASCII:
    {
        crypto::Bytes out;
        out.reserve(utf8.size());
        for (size_t pos = 0; pos < utf8.size();)
        {
            const char32_t cp = DecodeUtf8(utf8, pos);
            // DecodeUtf8 moves pos past a whole character, so a three-byte Hangul syllable becomes
            // one "?", not three.
            out.push_back(cp < 0x80 ? static_cast<uint8_t>(cp) : static_cast<uint8_t>('?'));
        }
        return out;
    }
    case TextEncoding::EucKr:
        return crypto::ToBytes(EncodeEucKr(utf8));
    }
    // Reached only when the value is none of the enumerators; the result is then empty.
    return {};
}

std::string DecodeText(crypto::ByteView bytes, TextEncoding encoding)
{
    switch (encoding)
    {
    case TextEncoding::UTF8:
        return SanitizeUtf8(AsText(bytes));
    case TextEncoding::Unicode:
        return DecodeUtf16(bytes, false);
    case TextEncoding::ASCII:
    {
        std::string out;
        out.reserve(bytes.size());
        for (uint8_t byte : bytes)
        {
            if (byte < 0x80)
            {
                out.push_back(static_cast<char>(byte));
            }
            else
            {
                // Each high byte is replaced separately and grows to three bytes in UTF-8, so the
                // reservation above is only a starting size.
                AppendUtf8(out, kReplacementCharacter);
            }
        }
        return out;
    }
    case TextEncoding::EucKr:
        return DecodeEucKr(crypto::ToText(bytes));
    }
    return {};
}

size_t EncodedByteLength(std::string_view utf8, TextEncoding encoding)
{
    switch (encoding)
    {
    case TextEncoding::UTF8:
        // Replacing malformed sequences can change the length, so the sanitised text is measured,
        // not the input.
        return SanitizeUtf8(utf8).size();
    case TextEncoding::Unicode:
        return Utf16Length(utf8) * 2;
    case TextEncoding::ASCII:
    {
        size_t count = 0;
        // Counts decoded characters, since EncodeText writes exactly one byte for each; the
        // decoded value itself is not needed.
        for (size_t pos = 0; pos < utf8.size(); ++count)
        {
            DecodeUtf8(utf8, pos);
        }
        return count;
    }
    case TextEncoding::EucKr:
        return EucKrByteLength(utf8);
    }
    return 0;
}

std::string DecodeWithByteOrderMark(crypto::ByteView bytes)
{
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
    {
        return SanitizeUtf8(AsText(bytes.subspan(3)));
    }
    // Must be tested before the UTF-16 mark FF FE, which is a prefix of this one; in the other
    // order UTF-32 little-endian files would be read as UTF-16.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
    {
        return DecodeUtf32(bytes.subspan(4), false);
    }
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
    {
        return DecodeUtf32(bytes.subspan(4), true);
    }
    if (StartsWith(bytes, {0xFF, 0xFE}))
    {
        return DecodeUtf16(bytes.subspan(2), false);
    }
    if (StartsWith(bytes, {0xFE, 0xFF}))
    {
        return DecodeUtf16(bytes.subspan(2), true);
    }
    return SanitizeUtf8(AsText(bytes));
}

} // namespace engine
