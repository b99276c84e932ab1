/*
 * Decodes bytes to valid UTF-8 by copying what is well formed and replacing the rest. DecodeUtf8
 * appends a run of ASCII at a time and asks WellFormedLength about each sequence that starts with
 * a higher byte.
 */
#include "net/websocket/WebSocketUtf8.h"

namespace Morwick::WebSocket
{

namespace
{

// Length of the well-formed sequence starting at `at`, or 0 with `consumed` set to the length of
// the maximal ill-formed subpart to replace (at least 1).
size_t WellFormedLength(const uint8_t* data, size_t size, size_t at, size_t& consumed)
{
    const uint8_t lead = data[at];
    size_t needed = 0;
    // These bounds hold for the first continuation byte alone. The lead narrows them: 0xE0 and
    // 0xF0 raise the low end against overlong forms, 0xED lowers the high end against surrogates,
    // and 0xF4 lowers it to stay within U+10FFFF.
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead < 0x80)
    {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        needed = 1;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        needed = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        needed = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        // A stray continuation byte, 0xC0, 0xC1 or anything from 0xF5 up cannot start a sequence,
        // so it is replaced by itself.
        consumed = 1;
        return 0;
    }
    size_t index = at + 1;
    for (size_t i = 0; i < needed; ++i, ++index)
    {
        if (index >= size || data[index] < low || data[index] > high)
        {
            // The offending byte is not consumed, as it may start the next character: E2 82 41
            // consumes 2 bytes, and the 41 is then read as "A".
            consumed = index - at;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return needed + 1;
}

} // namespace

std::string DecodeUtf8(std::span<const uint8_t> bytes)
{
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    std::string text;
    // Enough for valid input; a replaced byte can grow to three, and the string then grows by
    // itself.
    text.reserve(size);
    size_t at = 0;
    while (at < size)
    {
        // Copy runs of ASCII at once; they are the common case for JSON.
        size_t run = at;
        while (run < size && data[run] < 0x80)
        {
            ++run;
        }
        text.append(reinterpret_cast<const char*>(data + at), run - at);
        at = run;
        if (at >= size)
        {
            break;
        }
        size_t consumed = 0;
        const size_t length = WellFormedLength(data, size, at, consumed);
        if (length > 0)
        {
            text.append(reinterpret_cast<const char*>(data + at), length);
            at += length;
        }
        else
        {
            text.append("\xEF\xBF\xBD");
            // At least 1 in this branch, so the loop moves on whatever the input.
            at += consumed;
        }
    }
    return text;
}

std::string DecodeUtf8(std::string_view bytes)
{
    return DecodeUtf8(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace Morwick::WebSocket
