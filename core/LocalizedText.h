#pragma once

#include "engine/text/Format.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// Localised text for code that sits below the text tables. The text tables (LocalizationDB) install
// their lookup at start-up; until one is installed, and after an empty one is set, a lookup answers
// its key unchanged, as the tables do for a key they lack. Main thread only.
class LocalizedText
{
public:
    // The text of `key` in the current language, formatted with `args`; it must never throw.
    using StringFormatLookup =
        std::function<std::string(std::string_view key, std::span<const engine::FormatArg> args)>;

    static void SetStringFormatLookup(StringFormatLookup lookup);

    static std::string StringFormatList(std::string_view key, std::span<const engine::FormatArg> args);

    template <typename... Args> static std::string StringFormat(std::string_view key, const Args&... args)
    {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        return StringFormatList(key, list);
    }
};
