#pragma once

#include "engine/reflect/Enum.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of an API path, already in the form it takes in the address: an integer in
// decimal, an enumeration by its declared name (its number when it has none), a flag as "True" or
// "False", and a text as exactly one percent-encoded path segment. A text can therefore never add
// a segment, a query or a fragment, and a text made only of dots ("." or "..") is encoded too
// ("%2E"), so it cannot climb the path either.
class ApiPathArg
{
public:
    template <std::integral I>
    requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>) ApiPathArg(I number)
        : _text(std::to_string(number))
    {
    }
    ApiPathArg(bool flag) : _text(flag ? "True" : "False") {}
    ApiPathArg(std::string_view text) : _text(EncodeSegment(text)) {}
    ApiPathArg(const std::string& text) : _text(EncodeSegment(text)) {}
    ApiPathArg(const char* text) : _text(EncodeSegment(text != nullptr ? text : "")) {}
    template <typename E>
    requires std::is_enum_v<E> ApiPathArg(E value)
    {
        if constexpr (engine::HasEnumTable<E>)
        {
            if (auto name = engine::Enum<E>::NameOf(value))
            {
                _text = EncodeSegment(*name);
                return;
            }
        }
        _text = std::to_string(static_cast<std::underlying_type_t<E>>(value));
    }

    // The enumeration's number instead of its name (for the paths that carry the number).
    template <typename E>
    requires std::is_enum_v<E>
    static ApiPathArg Number(E value) { return ApiPathArg(static_cast<std::underlying_type_t<E>>(value)); }

    [[nodiscard]] const std::string& Text() const { return _text; }

    // The text as one path segment (Morwick::Http::HttpUrl::EncodeSegment).
    [[nodiscard]] static std::string EncodeSegment(std::string_view text);

private:
    std::string _text;
};
