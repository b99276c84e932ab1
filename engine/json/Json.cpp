#include "engine/json/Json.h"

namespace engine::json
{

namespace
{

// The deepest nesting of arrays and objects in the text, stopping early once past the limit.
// Brackets inside strings do not count.
size_t NestingDepth(std::string_view text)
{
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > deepest)
                deepest = depth;
            if (deepest > kMaxParseDepth)
                return deepest;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}

} // namespace

Result<Value> Parse(std::string_view text)
{
    if (NestingDepth(text) > kMaxParseDepth)
        return Error("JSON nests deeper than " + std::to_string(kMaxParseDepth) + " levels");
    try
    {
        return Value::parse(text.begin(), text.end());
    }
    catch (const nlohmann::json::exception& e)
    {
        return Error(std::string("malformed JSON: ") + e.what());
    }
}

std::string Dump(const Value& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Describe(const Value& value)
{
    switch (value.type())
    {
    case Value::value_t::null:
        return "null";
    case Value::value_t::boolean:
        return value.get<bool>() ? "boolean true" : "boolean false";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
        return "number " + Dump(value);
    case Value::value_t::string:
    {
        constexpr size_t kShown = 40;
        const auto& text = value.get_ref<const std::string&>();
        Value shown = text.size() > kShown ? Value(text.substr(0, kShown) + "...") : value;
        return "string " + Dump(shown);
    }
    case Value::value_t::array:
        return "array";
    case Value::value_t::object:
        return "object";
    case Value::value_t::binary:
        return "binary";
    case Value::value_t::discarded:
        break;
    }
    return "nothing";
}

} // namespace engine::json
