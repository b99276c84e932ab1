/*
 * Measures, cuts and converts text by its EUC-KR size, using a table filled from the C library's
 * iconv. The functions that take UTF-8 walk it one code point at a time through DecodeUtf8, which
 * moves the position on, and look each code point up in that table. Decoding uses the reverse half
 * of the same table. The table is built once, on the first call that needs it, and is only read
 * afterwards, so callers need no set-up and no lock.
 */
#include "engine/text/EucKr.h"

#include "engine/log/Log.h"
#include "engine/text/Utf.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <mutex>

namespace engine
{
namespace
{

// Which BMP code points EUC-KR can encode, asked of the C library's converter once.
struct EncodableTable
{
    std::bitset<0x10000> encodable;
    // The two EUC-KR bytes (lead byte high) of each encodable BMP code point, and the way back.
    std::array<uint16_t, 0x10000> codeOf{};
    // Zero marks a byte pair without a character; this is unambiguous because the build loop
    // starts at 0x80 and never stores U+0000.
    std::array<char16_t, 0x10000> charOf{};
    bool available = false;
};

const EncodableTable& Table()
{
    // The static's initializer runs once even when several threads arrive together. The table
    // takes over 250 KB, so it lives on the heap rather than on a thread's stack.
    static const std::unique_ptr<EncodableTable> table = []
    {
        auto built = std::make_unique<EncodableTable>();
        iconv_t converter = iconv_open("EUC-KR", "UTF-32LE");
        if (converter == reinterpret_cast<iconv_t>(-1))
        {
            Logger::Write(LogLevel::Error, "[EucKr] the EUC-KR converter is not available; non-ASCII "
                                           "characters count two bytes each");
            // This empty table is kept for the life of the process; opening the converter is not
            // tried again.
            return built;
        }
        built->available = true;
        for (char32_t cp = 0x80; cp < 0x10000; ++cp)
        {
            // Surrogates are halves of UTF-16 pairs, not characters, and have no valid UTF-32
            // form.
            if (cp >= 0xD800 && cp <= 0xDFFF)
            {
                continue;
            }
            // Little-endian UTF-32 by hand: U+AC00 becomes 00 AC 00 00 and converts to B0 A1,
            // stored below as 0xB0A1.
            unsigned char in[4] = {static_cast<unsigned char>(cp & 0xFF), static_cast<unsigned char>(cp >> 8),
                                   0, 0};
            char out[8];
            char* inPtr = reinterpret_cast<char*>(in);
            char* outPtr = out;
            size_t inLeft = sizeof(in);
            size_t outLeft = sizeof(out);
            if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                sizeof(out) - outLeft == 2)
            {
                built->encodable.set(cp);
                const uint16_t code = static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                                            static_cast<unsigned char>(out[1]));
                built->codeOf[cp] = code;
                // If two code points share a code, the lower one wins, because the loop runs
                // upwards.
                if (built->charOf[code] == 0)
                {
                    built->charOf[code] = static_cast<char16_t>(cp);
                }
            }
            iconv(converter, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        }
        iconv_close(converter);
        return built;
    }();
    return *table;
}

} // namespace

size_t EucKrCharByteLength(char32_t codePoint)
{
    if (codePoint < 0x80)
    {
        return 1;
    }
    // Must come before the table lookup: bitset::test throws for an index past its size.
    if (codePoint >= 0x10000)
    {
        return 1;
    }
    const EncodableTable& table = Table();
    if (!table.available)
    {
        return 2;
    }
    return table.encodable.test(codePoint) ? 2 : 1;
}

std::string ReplaceUnencodableEucKr(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size())
    {
        const char32_t cp = DecodeUtf8(utf8, pos);
        // A length of 1 means either ASCII or a character replaced by '?', so ASCII needs its own
        // test.
        if (cp < 0x80 || EucKrCharByteLength(cp) == 2)
        {
            AppendUtf8(out, cp);
        }
        else
        {
            out.push_back('?');
        }
    }
    return out;
}

size_t EucKrByteLength(std::string_view utf8)
{
    size_t bytes = 0;
    size_t pos = 0;
    while (pos < utf8.size())
    {
        bytes += EucKrCharByteLength(DecodeUtf8(utf8, pos));
    }
    return bytes;
}

std::string TruncateEucKrBytes(std::string_view utf8, size_t maxBytes)
{
    std::string out;
    size_t bytes = 0;
    size_t pos = 0;
    while (pos < utf8.size())
    {
        const char32_t cp = DecodeUtf8(utf8, pos);
        // The width is added before the character is written, so a two-byte character never gets
        // split: two Hangul syllables with a limit of 3 yield only the first (2 fits, 4 does not).
        bytes += EucKrCharByteLength(cp);
        if (bytes > maxBytes)
        {
            break;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string EncodeEucKr(std::string_view utf8)
{
    const EncodableTable& table = Table();
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size())
    {
        const char32_t cp = DecodeUtf8(utf8, pos);
        if (cp < 0x80)
        {
            out.push_back(static_cast<char>(cp));
        }
        else if (cp < 0x10000 && table.available && table.encodable.test(cp))
        {
            const uint16_t code = table.codeOf[cp];
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        }
        else
        {
            out.push_back('?');
        }
    }
    return out;
}

std::string DecodeEucKr(std::string_view bytes)
{
    const EncodableTable& table = Table();
    std::string out;
    // A Hangul syllable grows from two EUC-KR bytes to three in UTF-8, hence half as much again.
    out.reserve(bytes.size() + bytes.size() / 2);
    size_t i = 0;
    while (i < bytes.size())
    {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
        {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        if (i + 1 < bytes.size())
        {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            const char16_t ch = table.charOf[static_cast<uint16_t>((lead << 8) | trail)];
            if (ch != 0)
            {
                AppendUtf8(out, ch);
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, kReplacementCharacter);
        // Only one byte is skipped, so the next is read afresh: B0 41 gives U+FFFD and then "A".
        ++i;
    }
    return out;
}

} // namespace engine
