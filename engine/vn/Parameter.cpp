/*
 * Turns the text a script gives for a parameter into a typed value. Assign takes the raw text:
 * without a braced part it converts at once, otherwise the text is kept and Refresh substitutes
 * and converts it when the value is asked for. Both paths go through ResetValue and the Convert of
 * the parameter's type, so a failed conversion logs a warning and leaves the type's zero value,
 * not the declared default.
 */
#include "engine/vn/Parameter.h"

#include "engine/log/Log.h"
#include "engine/vn/Command.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Expression.h"

#include <charconv>

namespace engine::vn
{

namespace
{

std::string Lower(std::string_view text)
{
    // Shifts ASCII letters only ('A' is 65, 'a' is 97), so the result does not depend on the
    // locale.
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return lower;
}

std::string Trim(std::string_view text)
{
    // Spaces and tabs are the only blanks here; a text made of nothing else gives the empty text.
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

// Invariant reading: a dot as decimal mark, nothing after the number.
bool ReadNumber(std::string_view text, double& value, std::string& error)
{
    std::string trimmed = Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // std::from_chars accepts a minus sign but not a plus, so "+5" is read from the 5 on.
    if (begin != end && *begin == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (trimmed.empty() || ec != std::errc() || ptr != end)
    {
        // from_chars has already stored 5 for "5px" when the leftover "px" is noticed, so the
        // value is put back to zero.
        value = 0.0;
        error = "`" + trimmed + "` is not a number";
        return false;
    }
    return true;
}

// Gives at least one item and keeps empty ones: "a,,b" gives "a", "" and "b", and the empty text
// gives one empty item. Blanks around items stay.
std::vector<std::string> SplitCommas(std::string_view text)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (true)
    {
        size_t comma = text.find(',', start);
        items.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return items;
}

} // namespace

ParameterBase::ParameterBase(Command* owner, std::string property, std::optional<std::string> alias,
                             bool required)
    : _property(std::move(property)), _alias(std::move(alias)), _required(required)
{
    // The command keeps this object's address, so parameters are listed in the order they are
    // constructed. With a null owner the parameter stands alone and no script line can bind to it.
    if (owner != nullptr)
        owner->_parameters.push_back(this);
}

void ParameterBase::Assign(std::string_view raw, const BindContext& context)
{
    // Kept because Refresh may warn long after binding and still has to name the script and line.
    _context = context;
    // An expression left from an earlier Assign would otherwise win over the new value in Get.
    _dynamic.reset();
    // Set before converting, so that a value that fails still counts as given and Get does not
    // fall back to the default.
    _assigned = true;
    if (Expression::HasExpressions(raw))
    {
        // Stored raw, with its backslashes, because Substitute must still tell escaped braces from
        // real ones.
        _dynamic = std::string(raw);
        return;
    }
    std::string error;
    std::string text = Expression::Unescape(raw);
    ResetValue();
    if (!Convert(text, error))
    {
        ResetValue();
        Logger::Write(LogLevel::Warning, "Failed to parse parameter value `" + text + "` of type `" +
                                             std::string(TypeName()) +
                                             "`. Default type value will be used. Error message: " + error);
    }
}

void ParameterBase::Clear()
{
    _assigned = false;
    _dynamic.reset();
    ResetValue();
}

// Needs _dynamic to be set, which Get checks first. The cast is there because Get is const while
// ResetValue and Convert are not.
void ParameterBase::Refresh() const
{
    auto* self = const_cast<ParameterBase*>(this);
    std::string error;
    std::string text = Expression::Substitute(*_dynamic, Engine::VariableLookup(), &error);
    // An expression error does not end the reading: the text goes on to Convert, which may add a
    // warning of its own.
    if (!error.empty())
        Logger::Write(LogLevel::Warning, "Script `" + _context.scriptName + "` at line #" +
                                             std::to_string(_context.lineNumber) + ": " + error);
    self->ResetValue();
    std::string convertError;
    if (!self->Convert(text, convertError))
    {
        self->ResetValue();
        Logger::Write(LogLevel::Warning,
                      "Failed to parse parameter value `" + text + "` of type `" + std::string(TypeName()) +
                          "`. Default type value will be used. Error message: " + convertError);
    }
}

template <> std::string_view Parameter<std::string>::TypeName() const
{
    return "String";
}
template <> std::string_view Parameter<std::vector<std::string>>::TypeName() const
{
    return "StringList";
}
template <> std::string_view Parameter<bool>::TypeName() const
{
    return "Boolean";
}
template <> std::string_view Parameter<double>::TypeName() const
{
    return "Decimal";
}
template <> std::string_view Parameter<std::optional<double>>::TypeName() const
{
    return "NullableDecimal";
}
template <> std::string_view Parameter<std::vector<std::optional<double>>>::TypeName() const
{
    return "NullableDecimalList";
}

template <> bool Parameter<std::string>::Convert(std::string_view text, std::string&)
{
    _value = std::string(text);
    return true;
}

template <> bool Parameter<std::vector<std::string>>::Convert(std::string_view text, std::string&)
{
    // An empty text gives a list holding one empty text, not an empty list.
    _value = SplitCommas(text);
    return true;
}

template <> bool Parameter<bool>::Convert(std::string_view text, std::string& error)
{
    // " True " reads as true, while "1" and "yes" are refused.
    std::string lower = Lower(Trim(text));
    if (lower == "true" || lower == "false")
    {
        _value = lower == "true";
        return true;
    }
    error = "`" + std::string(text) + "` is not true or false";
    return false;
}

template <> bool Parameter<double>::Convert(std::string_view text, std::string& error)
{
    return ReadNumber(text, _value, error);
}

template <> bool Parameter<std::optional<double>>::Convert(std::string_view text, std::string& error)
{
    double number = 0.0;
    // A blank text fails here, unlike a blank item in the list type below.
    if (!ReadNumber(text, number, error))
        return false;
    _value = number;
    return true;
}

template <>
bool Parameter<std::vector<std::optional<double>>>::Convert(std::string_view text, std::string& error)
{
    // Built aside, so a bad item in the middle leaves no half-read list in _value.
    std::vector<std::optional<double>> items;
    for (const std::string& item : SplitCommas(text))
    {
        if (Trim(item).empty())
        {
            // A blank item keeps its place as "no number": "1,,3" gives 1, none, 3.
            items.emplace_back();
            continue;
        }
        double number = 0.0;
        if (!ReadNumber(item, number, error))
            return false;
        items.emplace_back(number);
    }
    _value = std::move(items);
    return true;
}

// These match the extern declarations in the header. A further type needs its own TypeName and
// Convert specialisations as well as a line in both places.
template class Parameter<std::string>;
template class Parameter<std::vector<std::string>>;
template class Parameter<bool>;
template class Parameter<double>;
template class Parameter<std::optional<double>>;
template class Parameter<std::vector<std::optional<double>>>;

} // namespace engine::vn
