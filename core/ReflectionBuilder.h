#pragma once

#include "engine/json/Record.h"

#include <string>
#include <tuple>
#include <type_traits>

// A debugging text of a JSON record: its record name, then "{\n", one line per field (a tab, the
// field's name, ": " and its value), the lines separated by "\n", and "\n}". Without reflection the
// fields are those of the record's JSON table (a base record's first): texts print as they are,
// absent values as "null", and other values (numbers, enumerations, lists, nested records) as
// their JSON.
class ReflectionBuilder
{
public:
    template <engine::json::HasRecord T> static std::string ToString(const T& obj)
    {
        std::string lines;
        AppendFields(obj, lines);
        return std::string(engine::json::kRecordOf<T>.name) + "{\n" + lines + "\n}";
    }

private:
    template <engine::json::HasRecord T> static void AppendFields(const T& obj, std::string& lines)
    {
        constexpr const auto& info = engine::json::kRecordOf<T>;
        using Base = typename std::remove_cvref_t<decltype(info)>::BaseType;
        if constexpr (!std::is_void_v<Base>)
            AppendFields<Base>(static_cast<const Base&>(obj), lines);
        std::apply(
            [&](const auto&... field)
            {
                ((AppendLine(
                     lines, field.name,
                     engine::json::detail::WriteWithCodec<
                         typename std::remove_cvref_t<decltype(field)>::CodecType>(obj.*(field.member)))),
                 ...);
            },
            info.fields);
    }

    static void AppendLine(std::string& lines, std::string_view name, const engine::json::Value& value)
    {
        if (!lines.empty())
            lines += "\n";
        lines += "\t";
        lines += name;
        lines += ": ";
        if (value.is_null())
            lines += "null";
        else if (value.is_string())
            lines += value.get<std::string>();
        else
            lines += engine::json::Dump(value);
    }
};
