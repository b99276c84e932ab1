/*
 * Reads typed values out of one JSON object. The getters share one path: Raw finds the value, its
 * type and range are checked, Bad logs a mismatch, and the output is written last, after the whole
 * value has passed. A caller can therefore put its default in the output first and ignore the
 * result. The checks must stay ahead of the get calls, which throw on a value of the wrong type.
 */
#include "engine/ui/PropertyReader.h"

#include "engine/log/Log.h"

namespace engine::ui
{

// Keeps a reference to the JSON, which must outlive the reader; the type name is copied.
PropertyReader::PropertyReader(const nlohmann::json& properties, std::string_view typeName)
    : _properties(properties), _type(typeName)
{
}

// The pointer leads into the caller's JSON and is good only while that value stays in place.
// Properties that are not an object count as having no keys, and nothing is logged.
const nlohmann::json* PropertyReader::Raw(const char* key) const
{
    if (!_properties.is_object())
        return nullptr;
    auto found = _properties.find(key);
    return found == _properties.end() ? nullptr : &*found;
}

// Tests presence alone, so a key holding JSON null or a value of the wrong kind also gives true.
bool PropertyReader::Has(const char* key) const
{
    return Raw(key) != nullptr;
}

void PropertyReader::Bad(const char* key, const std::string& what) const
{
    Logger::Write(LogLevel::Error, "[UI] " + _type + ": property '" + key + "' " + what + "; default kept");
}

bool PropertyReader::Float(const char* key, float& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    // Whole numbers pass as well, so 3 is read as 3.0.
    if (!value->is_number())
    {
        Bad(key, "must be a number");
        return false;
    }
    out = value->get<float>();
    return true;
}

bool PropertyReader::Int(const char* key, int& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    // Compared as long long before narrowing, so 3000000000 is refused instead of wrapping. 2.0 is
    // refused too, because the parser stores it as a floating-point number.
    if (!value->is_number_integer() || value->get<long long>() < INT32_MIN ||
        value->get<long long>() > INT32_MAX)
    {
        Bad(key, "must be a whole number");
        return false;
    }
    out = value->get<int>();
    return true;
}

bool PropertyReader::Bool(const char* key, bool& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!value->is_boolean())
    {
        Bad(key, "must be true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool PropertyReader::String(const char* key, std::string& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!value->is_string())
    {
        Bad(key, "must be a text");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool PropertyReader::Vec2(const char* key, Vector2& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number())
    {
        Bad(key, "must be an array of 2 numbers");
        return false;
    }
    out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
    return true;
}

bool PropertyReader::Four(const char* key, float (&out)[4]) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    // The size test guards the indexing. Copying waits for a second loop, so a bad third entry
    // cannot leave the output half written.
    bool ok = value->is_array() && value->size() == 4;
    for (size_t i = 0; ok && i < 4; ++i)
        ok = (*value)[i].is_number();
    if (!ok)
    {
        Bad(key, "must be an array of 4 numbers");
        return false;
    }
    for (size_t i = 0; i < 4; ++i)
        out[i] = (*value)[i].get<float>();
    return true;
}

bool PropertyReader::PivotValue(const char* key, Pivot& out) const
{
    std::string name;
    // String has already logged a value that is not a text, so only an unknown name is reported
    // below.
    if (!String(key, name))
        return false;
    if (auto pivot = ParsePivot(name))
    {
        out = *pivot;
        return true;
    }
    Bad(key, "is not a pivot name: '" + name + "'");
    return false;
}

bool PropertyReader::LayerMask(const char* key, uint32_t& out) const
{
    const nlohmann::json* mask = Raw(key);
    if (mask == nullptr)
        return false;
    // A number is taken as the bits themselves: 5 selects layers 0 and 2.
    if (mask->is_number_integer() && mask->get<long long>() >= 0 && mask->get<long long>() <= 0xFFFFFFFFll)
    {
        out = static_cast<uint32_t>(mask->get<long long>());
        return true;
    }
    if (mask->is_array())
    {
        // A list sets one bit for each layer: [0, 2] gives 1 | 4 = 5. A repeated layer changes
        // nothing, and an empty list is accepted as mask 0.
        uint32_t bits = 0;
        bool ok = true;
        for (const auto& layer : *mask)
        {
            // Once false, this stays false. It also keeps the shift below within 0 to 31, as
            // shifting a 32-bit value by 32 or more is undefined.
            ok =
                ok && layer.is_number_integer() && layer.get<long long>() >= 0 && layer.get<long long>() < 32;
            if (ok)
                bits |= 1u << layer.get<int>();
        }
        if (ok)
        {
            out = bits;
            return true;
        }
    }
    Bad(key, "must be a number or a list of layers 0 to 31");
    return false;
}

bool PropertyReader::ColorValue(const char* key, Color& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    // A text that does not parse falls through to the shared error at the end.
    if (value->is_string())
    {
        if (auto parsed = ParseHexColor(value->get<std::string>()))
        {
            out = Color::FromRgba32(*parsed);
            return true;
        }
    }
    else if (value->is_array() && (value->size() == 3 || value->size() == 4))
    {
        // The fourth channel starts at 1, so an array of three numbers gives an opaque colour.
        float channels[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < value->size(); ++i)
        {
            ok = ok && (*value)[i].is_number();
            if (ok)
                channels[i] = (*value)[i].get<float>();
        }
        if (ok)
        {
            out = {channels[0], channels[1], channels[2], channels[3]};
            return true;
        }
    }
    Bad(key, "must be a hex colour text or an array of 3 or 4 numbers");
    return false;
}

} // namespace engine::ui
