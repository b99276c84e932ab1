#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace Morwick::Http
{

// ASCII case changes for protocol texts (schemes, hosts, methods, header values); other bytes
// stay as they are.
inline std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

inline std::string AsciiUpper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

} // namespace Morwick::Http
