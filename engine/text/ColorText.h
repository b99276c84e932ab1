#pragma once

// Colours written as text: the hex forms of label markup and screen data, and HTML colour names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// A colour as four bytes; alpha 255 is opaque.
struct Rgba32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    friend bool operator==(const Rgba32&, const Rgba32&) = default;
};

// "RGB", "RGBA", "RRGGBB" or "RRGGBBAA" in either case, with or without a leading "#". A short form
// doubles each digit ("F80" is FF8800). Alpha is 255 when not written. Nothing for any other text
// (wrong length, a non-hex character, spaces).
[[nodiscard]] std::optional<Rgba32> ParseHexColor(std::string_view text);

// An HTML colour text: "#" followed by 3, 4, 6 or 8 hex digits, or one of the colour names red, cyan,
// blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, gray, black, orange,
// brown, maroon, green, olive, navy, teal, aqua, magenta (any case). Bare hex without "#" is not an
// HTML colour; use ParseHexColor for texts stored that way.
[[nodiscard]] std::optional<Rgba32> ParseHtmlColor(std::string_view text);

// "RRGGBB" in upper case (the form label markup takes between brackets), or lower case when asked.
[[nodiscard]] std::string ToHexRgb(Rgba32 color, bool upperCase = true);
// "RRGGBBAA" in upper case, or lower case when asked.
[[nodiscard]] std::string ToHexRgba(Rgba32 color, bool upperCase = true);

} // namespace engine
