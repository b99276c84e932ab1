#include "engine/json/Record.h"

#include <charconv>
#include <cstdlib>

namespace engine::json
{

bool ReadContext::Fail(std::string_view expected, const Node& found)
{
    return FailWith("expected " + std::string(expected) + ", found " + Describe(found, _detail));
}

bool ReadContext::FailText(std::string_view expected, std::string_view found)
{
    return FailWith("expected " + std::string(expected) + ", found " + Describe(Value(std::string(found)), _detail));
}

bool ReadContext::FailWith(std::string message)
{
    _message = std::move(message);
    _path.clear();
    _field.clear();
    return false;
}

void ReadContext::AtKey(std::string_view key)
{
    _path.emplace_back(key);
}

void ReadContext::AtMapKey(std::string_view key)
{
    _path.emplace_back(_detail == ErrorDetail::PositionOnly ? std::string_view("*") : key);
}

void ReadContext::AtIndex(size_t index)
{
    // Appended piece by piece: GCC 12 misreports "[" + text as an overlapping copy at -O3.
    std::string segment = "[";
    segment += std::to_string(index);
    segment += ']';
    _path.push_back(std::move(segment));
}

void ReadContext::InField(std::string_view record, std::string_view field)
{
    if (_field.empty())
        _field = std::string(record) + "." + std::string(field);
}

Error ReadContext::ToError(std::string_view reading) const
{
    std::string path;
    for (auto it = _path.rbegin(); it != _path.rend(); ++it)
    {
        if (!path.empty() && (*it)[0] != '[')
            path += '.';
        path += *it;
    }
    std::string text = "cannot read " + std::string(reading) + ": ";
    if (!path.empty())
        text += "at \"" + path + "\" ";
    if (!_field.empty())
        text += "(" + _field + ") ";
    if (!path.empty() || !_field.empty())
        text.back() = ':', text += ' ';
    return Error(text + _message);
}

namespace detail
{

std::string IntegerName(bool isSigned, size_t bits)
{
    std::string name = isSigned ? "a " : "an unsigned ";
    return name + std::to_string(bits) + "-bit integer";
}

bool FailInteger(ReadContext& context, bool isSigned, size_t bits, const Node& found)
{
    return context.Fail(IntegerName(isSigned, bits), found);
}

bool FailEnumeration(ReadContext& context, bool isSigned, size_t bits, const Node& found)
{
    return context.Fail("an enumeration number (" + IntegerName(isSigned, bits) + ")", found);
}

bool KeyRepeatsLater(const Node& object, const NodeCell* after, std::string_view key)
{
    for (Node::Member member : object.Members())
    {
        if (member.value.Cell() > after && member.key == key)
            return true;
    }
    return false;
}

Value WriteFloat(float number)
{
    if (!std::isfinite(number))
        return Value(static_cast<double>(number));
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, number);
    if (error != std::errc())
        return Value(static_cast<double>(number));
    *end = '\0';
    return Value(std::strtod(buffer, nullptr));
}

} // namespace detail

namespace
{

bool ReadMilliseconds(const Node& value, Instant& out, ReadContext& context)
{
    if (value.GetKind() == Node::Kind::Unsigned)
    {
        uint64_t number = value.AsUInt64();
        out = FromEpochMilliseconds(number > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX
                                                                              : static_cast<int64_t>(number));
        return true;
    }
    if (value.GetKind() == Node::Kind::Integer)
    {
        out = FromEpochMilliseconds(value.AsInt64());
        return true;
    }
    return context.Fail("an integer number of milliseconds since 1970", value);
}

bool ReadDateText(const Node& value, Instant& out, ReadContext& context)
{
    if (!value.IsString())
        return context.Fail("a date text", value);
    Result<Instant> parsed = ParseDateText(value.AsString());
    if (parsed.IsError())
        return context.Fail("a date text", value);
    out = parsed.Value();
    return true;
}

} // namespace

bool MillisecondDate::Read(const Node& value, Instant& out, ReadContext& context)
{
    return value.IsNull() || ReadMilliseconds(value, out, context);
}

bool MillisecondDate::Read(const Node& value, std::optional<Instant>& out, ReadContext& context)
{
    if (value.IsNull())
    {
        out.reset();
        return true;
    }
    Instant instant{};
    if (!ReadMilliseconds(value, instant, context))
        return false;
    out = instant;
    return true;
}

Value MillisecondDate::Write(const Instant& in)
{
    return ToEpochMillisecondsValue(in);
}

Value MillisecondDate::Write(const std::optional<Instant>& in)
{
    return in ? ToEpochMillisecondsValue(*in) : Value(nullptr);
}

bool TextDate::Read(const Node& value, Instant& out, ReadContext& context)
{
    return value.IsNull() || ReadDateText(value, out, context);
}

bool TextDate::Read(const Node& value, std::optional<Instant>& out, ReadContext& context)
{
    if (value.IsNull())
    {
        out.reset();
        return true;
    }
    Instant instant{};
    if (!ReadDateText(value, instant, context))
        return false;
    out = instant;
    return true;
}

Value TextDate::Write(const Instant& in)
{
    return Value(FormatDateText(in));
}

Value TextDate::Write(const std::optional<Instant>& in)
{
    return in ? Value(FormatDateText(*in)) : Value(nullptr);
}

} // namespace engine::json
