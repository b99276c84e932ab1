/*
 * Fills buffers from OpenSSL's generator and builds, reads and prints 128-bit identifiers on top
 * of it. Fill reports failure through its result, while Bytes and NewGuid turn that into an
 * exception, so neither returns data after a failed draw. Parse and ToString both take the bytes
 * in text order, so printing a parsed identifier gives the same digits in lower case.
 */
#include "engine/platform/StrongRandom.h"

#include <climits>
#include <openssl/rand.h>
#include <stdexcept>

namespace engine
{

bool StrongRandom::Fill(std::span<uint8_t> buffer)
{
    while (!buffer.empty())
    {
        // RAND_bytes takes an int length, so a longer span is filled in pieces of at most INT_MAX
        // bytes.
        size_t chunk = buffer.size() > INT_MAX ? INT_MAX : buffer.size();
        if (RAND_bytes(buffer.data(), static_cast<int>(chunk)) != 1)
            return false;
        buffer = buffer.subspan(chunk);
    }
    return true;
}

std::vector<uint8_t> StrongRandom::Bytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    if (!Fill(bytes))
        throw std::runtime_error("the strong random generator failed");
    return bytes;
}

Guid Guid::NewGuid()
{
    std::array<uint8_t, 16> bytes{};
    if (!StrongRandom::Fill(bytes))
        throw std::runtime_error("the strong random generator failed");
    // Only the high half of the byte is replaced: 0xab becomes 0x4b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80); // variant 10xx
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text)
{
    // Braces are accepted only around the dashed form, since 32 digits in braces make 34
    // characters.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32)
        return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    size_t digit = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (dashed && (i == 8 || i == 13 || i == 18 || i == 23))
        {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        int value;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            return std::nullopt;
        // The first digit of a pair fills the high half: "a7" gives 0xa0, then 0xa7.
        bytes[digit / 2] = static_cast<uint8_t>(bytes[digit / 2] | (digit % 2 == 0 ? value << 4 : value));
        ++digit;
    }
    return Guid(bytes);
}

std::string Guid::ToString(std::string_view format) const
{
    static constexpr char kDigits[] = "0123456789abcdef";
    bool dashed = format != "N" && format != "n";
    std::string out;
    for (size_t i = 0; i < _bytes.size(); ++i)
    {
        if (dashed && (i == 4 || i == 6 || i == 8 || i == 10))
            out += '-';
        out += kDigits[_bytes[i] >> 4];
        out += kDigits[_bytes[i] & 15];
    }
    return out;
}

} // namespace engine
