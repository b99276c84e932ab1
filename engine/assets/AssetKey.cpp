/*
 * Builds lookup keys in two steps: FromName cuts the folder part first, then upper-cases what is
 * left.
 */
#include "engine/assets/AssetKey.h"

namespace engine
{

std::string AssetKey::FromName(std::string_view name)
{
    return UpperCase(FileName(name));
}

std::string AssetKey::UpperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string_view AssetKey::FileName(std::string_view name)
{
    // The result is a view into the caller's text; a name ending in "/" gives an empty one.
    size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

} // namespace engine
