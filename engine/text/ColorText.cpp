/*
 * Reads colours from hex digits or names and writes them as hex digits. ParseHtmlColor sends a
 * text with a leading "#" to ParseHexColor and looks up anything else in the name table. ToHexRgba
 * extends the result of ToHexRgb with the alpha byte, so both share one digit order and letter
 * case.
 */
#include "engine/text/ColorText.h"

#include "engine/core/Hex.h"

#include <array>

namespace engine
{
namespace
{

struct NamedColor
{
    std::string_view name;
    Rgba32 color;
};

// Keep the size equal to the number of entries: a spare entry would have an empty name and match
// an empty text as opaque black. Names must be in lower case to be found.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 139, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

// Folds only `a`; `b` has to be in lower case already, as the table's names are.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != b[i])
        {
            return false;
        }
    }
    return true;
}

void AppendHexByte(std::string& out, uint8_t value, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    // The high digit comes first: 165 is 10 * 16 + 5, written "A5".
    out.push_back(digits[value >> 4]);
    out.push_back(digits[value & 0x0F]);
}

} // namespace

std::optional<Rgba32> ParseHexColor(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
    {
        text.remove_prefix(1);
    }
    const size_t length = text.size();
    if (length != 3 && length != 4 && length != 6 && length != 8)
    {
        return std::nullopt;
    }
    std::array<int, 8> values{};
    for (size_t i = 0; i < length; ++i)
    {
        values[i] = HexDigitValue(text[i]);
        if (values[i] < 0)
        {
            return std::nullopt;
        }
    }
    const bool isShort = length <= 4;
    const size_t channels = isShort ? length : length / 2;
    // With three channels the loop below leaves the last byte alone, so alpha stays 255.
    std::array<uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t c = 0; c < channels; ++c)
    {
        // A short digit d stands for dd, which is d * 16 + d, or d * 17: "F80" gives 255, 136, 0.
        // In the long form "A5" gives 10 * 16 + 5 = 165.
        bytes[c] = isShort ? static_cast<uint8_t>(values[c] * 17)
                           : static_cast<uint8_t>(values[2 * c] * 16 + values[2 * c + 1]);
    }
    return Rgba32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::optional<Rgba32> ParseHtmlColor(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
    {
        // The "#" stays on, as ParseHexColor removes it. There is no fallback to the names, so
        // "#red" gives nothing.
        return ParseHexColor(text);
    }
    for (const NamedColor& named : kNamedColors)
    {
        if (EqualsIgnoreAsciiCase(text, named.name))
        {
            return named.color;
        }
    }
    return std::nullopt;
}

std::string ToHexRgb(Rgba32 color, bool upperCase)
{
    std::string out;
    out.reserve(6);
    AppendHexByte(out, color.r, upperCase);
    AppendHexByte(out, color.g, upperCase);
    AppendHexByte(out, color.b, upperCase);
    return out;
}

std::string ToHexRgba(Rgba32 color, bool upperCase)
{
    std::string out = ToHexRgb(color, upperCase);
    AppendHexByte(out, color.a, upperCase);
    return out;
}

} // namespace engine
