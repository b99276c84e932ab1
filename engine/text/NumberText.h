#pragma once

// Reading integers written as decimal text, independent of the process locale. Pure; any thread.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine
{

// The value of an optional "+" or "-" followed by one or more ASCII digits and nothing else (no
// blanks, no group separators), when it fits I; otherwise nothing. "-0" is 0 for any I.
template <std::integral I>
requires(!std::same_as<I, bool>) [[nodiscard]] std::optional<I> ParseDecimalInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9')
    {
        return std::nullopt;
    }
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    if (!negative)
    {
        return std::in_range<I>(magnitude) ? std::optional<I>(static_cast<I>(magnitude)) : std::nullopt;
    }
    if (magnitude == 0)
    {
        return I{0};
    }
    if constexpr (std::is_signed_v<I>)
    {
        // Written as -(m - 1) - 1 so that the most negative value does not overflow on the way.
        if (magnitude - 1 <= static_cast<uint64_t>(std::numeric_limits<I>::max()))
        {
            return static_cast<I>(-static_cast<I>(magnitude - 1) - 1);
        }
    }
    return std::nullopt;
}

} // namespace engine
