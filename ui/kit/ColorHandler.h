#pragma once

#include "engine/ui/Color.h"

#include <string_view>

// The fixed colours of the match and observer screens, as HTML colour texts, and their
// conversion.
class ColorHandler
{
public:
    static constexpr std::string_view HEX_dee9f5 = "#dee9f5";
    static constexpr std::string_view HEX_d2dee9 = "#d2dee9";
    static constexpr std::string_view HEX_646464 = "#646464";
    static constexpr std::string_view HEX_8c8c8c = "#8c8c8c";
    static constexpr std::string_view HEX_03080c = "#03080c";
    static constexpr std::string_view HEX_81c5fe = "#81c5fe";
    static constexpr std::string_view HEX_77B4E0 = "#77B4E0";
    static constexpr std::string_view HEX_3997e0 = "#3997e0";
    static constexpr std::string_view HEX_4196d8 = "#4196d8";
    static constexpr std::string_view HEX_3580c7 = "#3580c7";
    static constexpr std::string_view HEX_8bb7c7 = "#8bb7c7";
    static constexpr std::string_view HEX_2380b1 = "#2380b1";
    static constexpr std::string_view HEX_b12323 = "#b12323";
    static constexpr std::string_view HEX_09538C = "#09538C";

    // The colour of an HTML colour text ("#" and 3, 4, 6 or 8 hex digits, or a colour name);
    // fully transparent (0, 0, 0, 0) when the text does not parse.
    static engine::Color HexadecimalToColor(std::string_view text);
};
