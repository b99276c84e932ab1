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

// Whether `text` contains `part` / ends with `suffix` when ASCII case is ignored; no copies, so
// a per-answer test costs no allocation.
inline bool AsciiContainsIgnoreCase(std::string_view text, std::string_view part)
{
    if (part.size() > text.size())
        return false;
    for (size_t at = 0; at + part.size() <= text.size(); ++at)
        if (AsciiEqualsIgnoreCase(text.substr(at, part.size()), part))
            return true;
    return false;
}

inline bool AsciiEndsWithIgnoreCase(std::string_view text, std::string_view suffix)
{
    return suffix.size() <= text.size() &&
           AsciiEqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace Morwick::Http
