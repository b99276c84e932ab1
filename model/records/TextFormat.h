#pragma once

#include "engine/text/Format.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Varnholt::Model
{

// Fills a format that came from data (a looked-up text, a table cell) with arguments. Such a text
// may be malformed ("{1}" with one argument, a stray brace); it is then logged, naming `where`, and
// shown as it is rather than failing the screen that asked.
std::string FormatDataTextList(std::string_view where, std::string_view format,
                               std::span<const engine::FormatArg> args);

template <typename... Args>
std::string FormatDataText(std::string_view where, std::string_view format, const Args&... args)
{
    const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
    return FormatDataTextList(where, format, list);
}

} // namespace Varnholt::Model
