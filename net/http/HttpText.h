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

// Equal when ASCII case is ignored (header names, keys); other bytes must match exactly.
inline bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

} // namespace Morwick::Http
