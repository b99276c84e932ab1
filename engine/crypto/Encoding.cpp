#include "engine/crypto/Encoding.h"

#include "engine/core/Hex.h"

#include <array>

namespace engine::crypto
{

namespace
{

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeBase64Index()
{
    std::array<int8_t, 256> index{};
    for (auto& entry : index)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        index[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
    return index;
}
constexpr auto kBase64Index = MakeBase64Index();

} // namespace

std::string HexEncode(ByteView bytes, HexCase letterCase)
{
    const char* digits = letterCase == HexCase::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes)
    {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

Result<Bytes> HexDecode(std::string_view text)
{
    if (text.size() % 2 != 0)
        return Error("hex text has an odd length (" + std::to_string(text.size()) + ")");
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2)
    {
        int high = HexDigitValue(text[i]);
        int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return Error("hex text has a non-hex character at " + std::to_string(high < 0 ? i : i + 1));
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::string Base64Encode(ByteView bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        uint32_t group = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        text.push_back(kBase64Alphabet[group >> 18 & 63]);
        text.push_back(kBase64Alphabet[group >> 12 & 63]);
        text.push_back(kBase64Alphabet[group >> 6 & 63]);
        text.push_back(kBase64Alphabet[group & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        uint32_t group = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        text.push_back(kBase64Alphabet[group >> 18 & 63]);
        text.push_back(kBase64Alphabet[group >> 12 & 63]);
        text.push_back(rest == 2 ? kBase64Alphabet[group >> 6 & 63] : '=');
        text.push_back('=');
    }
    return text;
}

Result<Bytes> Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return Error("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        uint32_t group = 0;
        const bool last = i + 4 == text.size();
        const size_t used = last ? 4 - padding : 4;
        for (size_t k = 0; k < 4; ++k)
        {
            char c = text[i + k];
            int value = 0;
            if (k < used)
            {
                value = kBase64Index[static_cast<unsigned char>(c)];
                if (value < 0)
                    return Error("Base64 text has an invalid character at " + std::to_string(i + k));
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (used > 2)
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (used > 3)
            bytes.push_back(static_cast<uint8_t>(group));
    }
    return bytes;
}

} // namespace engine::crypto
