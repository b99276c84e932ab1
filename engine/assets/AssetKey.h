#pragma once

#include <string>
#include <string_view>

namespace engine
{

// Asset keys: the bare file name (the text after the last "/"), upper-cased, extension
// included, so "UI/Icons/Gold.png", "gold.png" and "GOLD.PNG" share the key "GOLD.PNG" while
// "Gold" does not. Upper-casing maps ASCII letters only; other bytes (UTF-8) stay as they are,
// so every registration and lookup agrees.
class AssetKey
{
public:
    static std::string FromName(std::string_view name);
    // Upper-cases without cutting the folder, for lookups that must not cut it.
    static std::string UpperCase(std::string_view text);
    // The text after the last "/".
    static std::string_view FileName(std::string_view name);
};

} // namespace engine
