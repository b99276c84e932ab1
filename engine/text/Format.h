#pragma once

// Composite formatting with the semantics of .NET's String.Format under the invariant culture.
//
// Texts that players see come from data tables written for that formatter ("{0} of {1:N0}", "{0:00}",
// "#,###"), so the rules here follow it rather than printf or std::format:
//
//   Composite:   "{index[,alignment][:format]}", "{{" and "}}" for literal braces. Alignment pads with
//                spaces to its width counted in UTF-16 code units; negative alignment pads on the right.
//   Integers:    standard D, X/x, N/n, F/f, E/e, G/g, P/p, C/c (with optional precision 0..99) and
//                custom patterns ("00", "000", "#,###", "0.##", "0,000", "0;(0);zero" ...). X writes the
//                two's complement of the argument's own width (-1 as int32 is "FFFFFFFF").
//   Floats:      F, N, E, G, P, C, R and custom patterns. A float32 is first reduced to 7 significant
//                decimal digits and a double to 15 (or to the precision a "G"/"E" asks for when larger);
//                every format then rounds those digits with midpoints away from zero, so 2.5 "F0" is
//                "3" and 2.675f "F2" is "2.68". "G" and the default form are the general form with at
//                most 7 (float) / 15 (double) significant digits, trailing zeros dropped, and exponent
//                notation ("1E+07") when the exponent reaches the precision or the value is below 1E-05.
//                "R" gives the shortest text that reads back to the same value. NaN is "NaN", infinities
//                are "Infinity" / "-Infinity". A negative value that rounds to zero prints without sign.
//   Others:      bool is "True"/"False", text and characters print as they are; a format item on them
//                is ignored, as .NET ignores it for types that take no format. An empty argument
//                (a default-constructed FormatArg) prints as the empty text.
//
// "#,###" and "#" print zero as the empty text, exactly as .NET does; callers that want "0" check first.
// Everything here is pure and may be called from any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine
{

// A malformed composite format or format item: unclosed or stray brace, an index beyond the arguments,
// a bad alignment, an unknown standard format ("Z2") or one the argument's type does not take ("D3" on
// a float). Texts come from data, so callers that format them catch this (or use TryFormat).
class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format. Converts implicitly from the value types the game formats and
// owns its text, so a list of arguments may be kept and passed on safely.
class FormatArg
{
public:
    enum class Kind : uint8_t
    {
        Empty,
        Bool,
        Char, // one code point, printed as UTF-8
        Int8,
        UInt8,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        Text, // UTF-8
    };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}

    // `char`, `char16_t` and `char32_t` are characters; `signed char`/`unsigned char` (int8_t/uint8_t)
    // are numbers, as sbyte and byte are.
    template <typename T>
    requires std::is_integral_v<T> FormatArg(T value)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            _kind = Kind::Bool;
            _u = value ? 1 : 0;
        }
        else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char8_t>)
        {
            _kind = Kind::Char;
            _u = static_cast<unsigned char>(value);
        }
        else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t> ||
                           std::is_same_v<T, wchar_t>)
        {
            _kind = Kind::Char;
            _u = static_cast<uint64_t>(value);
        }
        else if constexpr (std::is_signed_v<T>)
        {
            _kind = sizeof(T) == 1   ? Kind::Int8
                    : sizeof(T) == 2 ? Kind::Int16
                    : sizeof(T) == 4 ? Kind::Int32
                                     : Kind::Int64;
            _i = static_cast<int64_t>(value);
        }
        else
        {
            _kind = sizeof(T) == 1   ? Kind::UInt8
                    : sizeof(T) == 2 ? Kind::UInt16
                    : sizeof(T) == 4 ? Kind::UInt32
                                     : Kind::UInt64;
            _u = static_cast<uint64_t>(value);
        }
    }

    FormatArg(float value) : _kind(Kind::Float), _d(value) {}
    FormatArg(double value) : _kind(Kind::Double), _d(value) {}
    FormatArg(const char* text) : _kind(text ? Kind::Text : Kind::Empty), _text(text ? text : "") {}
    FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}
    FormatArg(const std::string& text) : _kind(Kind::Text), _text(text) {}
    FormatArg(std::string&& text) : _kind(Kind::Text), _text(std::move(text)) {}

    // Enumerations and pointers have no implicit text; pass the name or number explicitly.
    template <typename T>
    requires(std::is_enum_v<T> || (std::is_pointer_v<T> && !std::is_convertible_v<T, const char*>))
        FormatArg(T)
    = delete;

    [[nodiscard]] Kind GetKind() const { return _kind; }
    [[nodiscard]] bool IsEmpty() const { return _kind == Kind::Empty; }
    [[nodiscard]] bool IsSignedInteger() const
    {
        return _kind == Kind::Int8 || _kind == Kind::Int16 || _kind == Kind::Int32 || _kind == Kind::Int64;
    }
    [[nodiscard]] bool IsUnsignedInteger() const
    {
        return _kind == Kind::UInt8 || _kind == Kind::UInt16 || _kind == Kind::UInt32 ||
               _kind == Kind::UInt64;
    }
    [[nodiscard]] bool IsInteger() const { return IsSignedInteger() || IsUnsignedInteger(); }
    [[nodiscard]] bool IsFloating() const { return _kind == Kind::Float || _kind == Kind::Double; }

    // Raw values; each is meaningful only for its kinds (signed integers, unsigned integers, bool and
    // characters, floats and doubles, text).
    [[nodiscard]] int64_t SignedValue() const { return _i; }
    [[nodiscard]] uint64_t UnsignedValue() const { return _u; }
    [[nodiscard]] double FloatingValue() const { return _d; }
    [[nodiscard]] const std::string& TextValue() const { return _text; }

private:
    Kind _kind = Kind::Empty;
    union
    {
        int64_t _i;
        uint64_t _u = 0;
        double _d;
    };
    std::string _text;
};

// Formats `format` with `args`. Throws FormatError on a malformed format.
[[nodiscard]] std::string FormatList(std::string_view format, std::span<const FormatArg> args);

// Never throws FormatError: returns the formatted text, or nothing when the format is malformed, in
// which case `error` (when given) receives the reason.
[[nodiscard]] std::optional<std::string>
TryFormatList(std::string_view format, std::span<const FormatArg> args, std::string* error = nullptr);

// engine::Format("{0} of {1:N0}", done, total). Throws FormatError on a malformed format.
template <typename... Args> [[nodiscard]] std::string Format(std::string_view format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

// As Format, but returns nothing instead of throwing.
template <typename... Args>
[[nodiscard]] std::optional<std::string> TryFormat(std::string_view format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return TryFormatList(format, list);
}

// As Format, but gives the empty text instead of throwing: for texts where nothing is better than a
// half-formatted one.
template <typename... Args>
[[nodiscard]] std::string FormatOrEmpty(std::string_view format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return TryFormatList(format, list).value_or(std::string());
}

// One value with one format item, as value.ToString(format) does ("N0", "#,###", "F2"; empty = default
// form). Throws FormatError when the format is malformed or does not apply to the value's type.
[[nodiscard]] std::string FormatValue(const FormatArg& value, std::string_view format = {});

} // namespace engine
