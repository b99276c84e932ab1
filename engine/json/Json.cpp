#include "engine/json/Json.h"

#include <unordered_map>
#include <vector>

namespace engine::json
{

namespace
{

// Builds the ordered value from parser events. nlohmann's own builder checks every new key of an
// object against all earlier ones, which makes large objects quadratic; here an object switches to
// a hash index of its keys once it has a few, so parsing stays linear. A repeated key replaces the
// earlier value in its place (the last one wins, as elsewhere).
class OrderedBuilder
{
public:
    using number_integer_t = Value::number_integer_t;
    using number_unsigned_t = Value::number_unsigned_t;
    using number_float_t = Value::number_float_t;
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    OrderedBuilder(ErrorDetail detail, size_t length) : _detail(detail), _length(length) {}

    Value root;
    std::string error;

    bool null() { return Insert(Value(nullptr)); }
    bool boolean(bool value) { return Insert(Value(value)); }
    bool number_integer(number_integer_t value) { return Insert(Value(value)); }
    bool number_unsigned(number_unsigned_t value) { return Insert(Value(value)); }
    bool number_float(number_float_t value, const string_t&) { return Insert(Value(value)); }
    bool string(string_t& value) { return Insert(Value(std::move(value))); }
    bool binary(binary_t& value) { return Insert(Value::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Value::object()); }
    bool start_array(std::size_t) { return Open(Value::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key)
    {
        _key = std::move(key);
        return true;
    }

    // `position` counts the bytes read, the one the parser stopped at included (the end of the
    // text counts as one more).
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& exception)
    {
        if (_detail == ErrorDetail::Quoted)
            error = std::string("malformed JSON: ") + exception.what();
        else if (position > _length)
            error = "malformed JSON: the text ends early (" + std::to_string(_length) + " bytes)";
        else
            error = "malformed JSON at byte " + std::to_string(position == 0 ? 0 : position - 1) + " of " +
                    std::to_string(_length) + " bytes";
        return false;
    }

private:
    static constexpr size_t kIndexFrom = 8;

    struct Level
    {
        Value* container;
        std::unordered_map<std::string, size_t> index; // used once the object has kIndexFrom keys
    };

    Value* Place(Value&& value)
    {
        if (_levels.empty())
        {
            root = std::move(value);
            return &root;
        }
        Level& level = _levels.back();
        if (level.container->is_array())
        {
            auto& array = level.container->get_ref<Value::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        auto& object = level.container->get_ref<Value::object_t&>();
        if (object.size() < kIndexFrom)
        {
            for (auto& entry : object)
            {
                if (entry.first == _key)
                {
                    entry.second = std::move(value);
                    return &entry.second;
                }
            }
        }
        else
        {
            if (level.index.empty())
            {
                for (size_t i = 0; i < object.size(); ++i)
                    level.index.emplace((object.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
            }
            auto found = level.index.find(_key);
            if (found != level.index.end())
            {
                auto& entry = *(object.begin() + static_cast<std::ptrdiff_t>(found->second));
                entry.second = std::move(value);
                return &entry.second;
            }
            level.index.emplace(_key, object.size());
        }
        object.emplace_back(std::move(_key), std::move(value));
        return &object.back().second;
    }

    bool Insert(Value&& value)
    {
        Place(std::move(value));
        return true;
    }

    bool Open(Value&& container)
    {
        if (_levels.size() >= kMaxParseDepth)
        {
            error = "JSON nests deeper than " + std::to_string(kMaxParseDepth) + " levels";
            return false;
        }
        Value* placed = Place(std::move(container));
        _levels.push_back(Level{placed, {}});
        return true;
    }

    bool Close()
    {
        _levels.pop_back();
        return true;
    }

    ErrorDetail _detail;
    size_t _length;
    std::vector<Level> _levels;
    std::string _key;
};

} // namespace

Result<Value> Parse(std::string_view text, ErrorDetail detail)
{
    OrderedBuilder builder(detail, text.size());
    try
    {
        if (!Value::sax_parse(text.begin(), text.end(), &builder))
            return Error(builder.error.empty() ? std::string("malformed JSON") : builder.error);
    }
    catch (const nlohmann::json::exception& e)
    {
        if (detail == ErrorDetail::PositionOnly)
            return Error("malformed JSON (" + std::to_string(text.size()) + " bytes)");
        return Error(std::string("malformed JSON: ") + e.what());
    }
    return std::move(builder.root);
}

std::string Dump(const Value& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Describe(const Value& value, ErrorDetail detail)
{
    if (detail == ErrorDetail::PositionOnly)
    {
        switch (value.type())
        {
        case Value::value_t::boolean:
            return "boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float:
            return "number";
        case Value::value_t::string:
            return "string of " + std::to_string(value.get_ref<const std::string&>().size()) + " bytes";
        default:
            break; // null, array, object and binary say nothing of their content anyway
        }
    }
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
