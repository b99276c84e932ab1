#pragma once

#include "engine/reflect/Enum.h"
#include "engine/text/NumberText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qe_enum_detail
{

// Logs "<prefix>"<shown>" is can't convert to the "<type>"" as an error.
void ReportConvertFailure(std::string_view prefix, std::string_view shown, std::string_view typeName);
std::string TitleCaseOfLower(std::string_view text);
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

} // namespace qe_enum_detail

// Values of the client's enumerations from the texts and numbers of server answers, tables and
// scripts. Nothing here throws: a failure gives the enumeration's default value 0, and the
// unexpected ones log an error. Works on every enumeration with a name table (engine/reflect/Enum.h).
// Any thread, though the game calls it on the main thread.
class QeEnum
{
public:
    // Every declared value (one per name), in ascending order of the value read as an unsigned
    // number, so -1 comes after every non-negative value.
    template <engine::HasEnumTable T> static std::vector<T> GetValues()
    {
        return engine::Enum<T>::ValuesSortedUnsigned();
    }

    // The value named exactly (case-sensitive) by the text; a text of decimal digits (with an optional
    // sign) gives that number even when it names no value. Any other text, an empty or a missing one
    // gives 0 and logs "[ Fail the Enum Convert ] ...".
    template <engine::HasEnumTable T> static T Convert(std::optional<std::string_view> text)
    {
        if (text)
        {
            if (std::optional<T> named = engine::Enum<T>::FromName(*text))
            {
                return *named;
            }
            if (std::optional<T> number = ParseNumber<T>(*text))
            {
                return *number;
            }
        }
        qe_enum_detail::ReportConvertFailure("[ Fail the Enum Convert ] ", text.value_or(std::string_view()),
                                             engine::Enum<T>::TypeName());
        return T{};
    }

    // The first of the text, its title case (of the lower-cased text) and that title case in upper
    // case that names a value; 0 without a report when none does. A missing text gives 0 and logs
    // "[ Fail the Enum Convert All Case ] ...".
    template <engine::HasEnumTable T> static T ConvertAllCase(std::optional<std::string_view> text)
    {
        if (!text)
        {
            qe_enum_detail::ReportConvertFailure("[ Fail the Enum Convert All Case ] ", std::string_view(),
                                                 engine::Enum<T>::TypeName());
            return T{};
        }
        if (engine::Enum<T>::IsDefined(*text))
        {
            return Convert<T>(*text);
        }
        const std::string title = qe_enum_detail::TitleCaseOfLower(*text);
        if (engine::Enum<T>::IsDefined(title))
        {
            return Convert<T>(title);
        }
        const std::string upper = qe_enum_detail::Upper(title);
        if (engine::Enum<T>::IsDefined(upper))
        {
            return Convert<T>(upper);
        }
        return T{};
    }

    // The value with that number when T declares it, else 0 without a report. T's underlying type
    // must be a 32-bit integer; for any other the conversion gives 0 and logs
    // "[ Fail the Enum Convert int ] ...".
    template <engine::HasEnumTable T> static T ConvertInt(int32_t code)
    {
        if constexpr (!HasInt32Underlying<T>())
        {
            qe_enum_detail::ReportConvertFailure("[ Fail the Enum Convert int ] ", std::to_string(code),
                                                 engine::Enum<T>::TypeName());
            return T{};
        }
        else
        {
            return engine::Enum<T>::FromNumber(code).value_or(T{});
        }
    }

    // True when the text is exactly the name of a value.
    template <engine::HasEnumTable T> static bool IsDefined(std::string_view text)
    {
        return engine::Enum<T>::IsDefined(text);
    }
    template <engine::HasEnumTable T> static bool IsDefined(T value)
    {
        return engine::Enum<T>::IsDefined(value);
    }

    // True when the text, its upper case, its lower case or the title case of its lower case is
    // exactly the name of a value, tried in this order. (ConvertAllCase does not try the lower case,
    // so for names written in lower case the two can disagree.)
    template <engine::HasEnumTable T> static bool IsDefinedAllCase(std::string_view text)
    {
        using E = engine::Enum<T>;
        return E::IsDefined(text) || E::IsDefined(qe_enum_detail::Upper(text)) ||
               E::IsDefined(qe_enum_detail::Lower(text)) ||
               E::IsDefined(qe_enum_detail::TitleCaseOfLower(text));
    }

    // True when T declares the value num; false for an underlying type that is not a 32-bit integer.
    template <engine::HasEnumTable T> static bool IsDefinedInt(int32_t num)
    {
        if constexpr (!HasInt32Underlying<T>())
        {
            return false;
        }
        else
        {
            return engine::Enum<T>::IsDefinedNumber(num);
        }
    }

    // Sets output to 0, then to the value of num when T declares it; true in that case.
    template <engine::HasEnumTable T> static bool IsDefinedInt(int32_t num, T& output)
    {
        output = T{};
        if (!IsDefinedInt<T>(num))
        {
            return false;
        }
        output = ConvertInt<T>(num);
        return true;
    }

    template <engine::HasEnumTable T> static bool IsDefault(T value) { return value == T{}; }

private:
    template <typename T> static std::optional<T> ParseNumber(std::string_view text)
    {
        using U = std::underlying_type_t<T>;
        std::optional<U> number = engine::ParseDecimalInteger<U>(text);
        return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    }

    template <typename T> static constexpr bool HasInt32Underlying()
    {
        using U = std::underlying_type_t<T>;
        return std::is_integral_v<U> && sizeof(U) == 4 && !std::is_same_v<U, bool>;
    }
};
