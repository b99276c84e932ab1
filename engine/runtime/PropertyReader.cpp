/*
 * Reads typed values out of one JSON entry and notes which values were asked for, so that whatever
 * is left over can be listed as unknown keys. The typed methods fetch their value through Raw,
 * check its type and range, and write the result only once it has passed, so a false return leaves
 * the caller's default in place. Readers for nested objects share one record with the reader they
 * came from, and const methods still write to it. UnknownKeys compares the entry with that record,
 * so it belongs after all other reads, nested ones included.
 */
#include "engine/runtime/PropertyReader.h"

#include "engine/anim/Ease.h"
#include "engine/log/Log.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/text/ColorText.h"
#include "engine/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine
{

namespace
{
// Both bounds are inclusive. Callers run this before they index into the value, since reading past
// the end of a const JSON array is undefined.
bool AllNumbers(const nlohmann::json& value, size_t minCount, size_t maxCount)
{
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        return false;
    return std::all_of(value.begin(), value.end(),
                       [](const nlohmann::json& item) { return item.is_number(); });
}

// A number as a float, refusing what a float cannot hold (a huge double would become infinity).
bool FitsFloat(const nlohmann::json& value)
{
    // Integers pass without a check, as the largest 64-bit one (about 1.8e19) is far below the
    // float limit of about 3.4e38. Values that are no numbers pass too, so callers test the type
    // first.
    if (!value.is_number_float())
        return true;
    const double number = value.get<double>();
    // For example 1e38 passes, while 1e39 is a finite double but is refused.
    return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}
} // namespace

// Keeps only the address of the JSON, and the shared record holds addresses of values inside it.
// The JSON must outlive this reader and all nested ones, and must not change while they are in
// use.
PropertyReader::PropertyReader(const nlohmann::json& properties, std::string owner, std::string context)
    : _properties(&properties), _shared(std::make_shared<Shared>())
{
    _shared->owner = std::move(owner);
    _shared->context = std::move(context);
    // Room for the keys of a typical entry, so that marking them does not grow the list.
    _shared->used.reserve(32);
}

// Makes a reader for a nested object. The prefix is the path down to it with its closing dot, such
// as "items[2].", and the shared record lets the outermost reader see what was read here.
PropertyReader::PropertyReader(const nlohmann::json& properties, std::string prefix,
                               std::shared_ptr<Shared> shared)
    : _properties(&properties), _prefix(std::move(prefix)), _shared(std::move(shared))
{
}

// Does not mark the key as used: one that is only tested here still turns up in UnknownKeys.
bool PropertyReader::Has(std::string_view key) const
{
    return _properties->is_object() && _properties->find(key) != _properties->end();
}

const nlohmann::json* PropertyReader::Raw(std::string_view key) const
{
    if (!_properties->is_object())
        return nullptr;
    auto found = _properties->find(key);
    if (found == _properties->end())
        return nullptr;
    const nlohmann::json* value = &*found;
    // Marked before any type check, so a value of the wrong type is not listed as unknown as well.
    // Reading a key twice adds it twice, which the later search does not mind. A key holding JSON
    // null counts as present and gives a non-null pointer.
    _shared->used.push_back(value);
    return value;
}

// Marks keys as known without reading them; absent ones are skipped. An object or list accepted
// this way is not opened, so the keys inside it are not checked.
void PropertyReader::Accept(std::initializer_list<std::string_view> keys) const
{
    for (std::string_view key : keys)
        (void)Raw(key);
}

// The added ending is true only while every caller leaves its output untouched on failure.
void PropertyReader::Bad(std::string_view key, std::string_view what) const
{
    Warn(key, std::string(what) + "; the default is kept");
}

void PropertyReader::Warn(std::string_view key, std::string_view what) const
{
    // Quiet mutes the warnings only. Values are still checked and marked, and UnknownKeys still
    // gives its full list.
    if (_shared->quiet)
        return;
    std::string text = "[" + _shared->owner + "] ";
    if (!_shared->context.empty())
        text += _shared->context + ": ";
    // With prefix "items[2]." and key "size" the text names the property 'items[2].size', the full
    // path from the outermost entry.
    text.append("property '").append(_prefix).append(key).append("' ").append(what);
    Logger::Write(LogLevel::Warning, text);
}

PropertyReader::EnumValue PropertyReader::ReadEnumValue(std::string_view key) const
{
    EnumValue value;
    value.raw = Raw(key);
    if (value.raw == nullptr)
        return value;
    // The name points into the JSON rather than being copied. A value that is neither a string nor
    // an integer, such as true or 1.5, sets neither field, but raw still tells it apart from an
    // absent key.
    if (value.raw->is_string())
        value.name = &value.raw->get_ref<const std::string&>();
    else if (value.raw->is_number_integer())
        value.number = value.raw->get<long long>();
    return value;
}

void PropertyReader::BadEnumValue(std::string_view key, const nlohmann::json& value) const
{
    if (value.is_string())
        Bad(key, "is not a known name: '" + value.get<std::string>() + "'");
    else if (value.is_number_integer())
        Bad(key, "is not a known number: " + value.dump());
    else
        Bad(key, "must be a name or a number");
}

bool PropertyReader::Bool(std::string_view key, bool& out) const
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

bool PropertyReader::Int(std::string_view key, int& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    // Unsigned values above the range of long long read as negative through get<long long>.
    if (!value->is_number_integer() ||
        (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) ||
        !std::in_range<int>(value->get<long long>()))
    {
        // Reached by fractions, by 5.0 (stored as a float) and by whole numbers outside int, such
        // as 3000000000.
        Bad(key, "must be a whole number");
        return false;
    }
    out = value->get<int>();
    return true;
}

bool PropertyReader::Float(std::string_view key, float& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!value->is_number() || !FitsFloat(*value))
    {
        Bad(key, "must be a number");
        return false;
    }
    out = value->get<float>();
    return true;
}

bool PropertyReader::Double(std::string_view key, double& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!value->is_number())
    {
        Bad(key, "must be a number");
        return false;
    }
    out = value->get<double>();
    return true;
}

bool PropertyReader::String(std::string_view key, std::string& out) const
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

bool PropertyReader::Strings(std::string_view key, std::vector<std::string>& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!value->is_array() || !std::all_of(value->begin(), value->end(),
                                           [](const nlohmann::json& item) { return item.is_string(); }))
    {
        Bad(key, "must be a list of texts");
        return false;
    }
    // Cleared only after the whole list has passed, so one wrong item keeps the old contents. An
    // empty list is valid and empties the output.
    out.clear();
    for (const nlohmann::json& item : *value)
        out.push_back(item.get<std::string>());
    return true;
}

bool PropertyReader::Vec2(std::string_view key, Vector2& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    // The order matters: the size check has to come first, as the items are indexed right after
    // it.
    if (!AllNumbers(*value, 2, 2) || !FitsFloat((*value)[0]) || !FitsFloat((*value)[1]))
    {
        Bad(key, "must be an array of 2 numbers");
        return false;
    }
    out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
    return true;
}

bool PropertyReader::Vec3(std::string_view key, Vector3& out, float defaultZ) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!AllNumbers(*value, 2, 3) || !std::all_of(value->begin(), value->end(),
                                                  [](const nlohmann::json& item) { return FitsFloat(item); }))
    {
        Bad(key, "must be an array of 2 or 3 numbers");
        return false;
    }
    // With a defaultZ of 1, [4, 6] gives (4, 6, 1).
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(),
           value->size() == 3 ? (*value)[2].get<float>() : defaultZ};
    return true;
}

bool PropertyReader::Four(std::string_view key, float (&out)[4]) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!AllNumbers(*value, 4, 4) || !std::all_of(value->begin(), value->end(),
                                                  [](const nlohmann::json& item) { return FitsFloat(item); }))
    {
        Bad(key, "must be an array of 4 numbers");
        return false;
    }
    for (size_t i = 0; i < 4; ++i)
        out[i] = (*value)[i].get<float>();
    return true;
}

bool PropertyReader::RectValue(std::string_view key, Rect& out) const
{
    float four[4];
    // Four has already logged any fault, and the array is uninitialised unless it returns true.
    if (!Four(key, four))
        return false;
    // The first two numbers are the minimum corner and the last two the size: [10, 20, 30, 40]
    // spans 10 to 40 across and 20 to 60 along the other axis.
    out = Rect::FromMinSize({four[0], four[1]}, {four[2], four[3]});
    return true;
}

bool PropertyReader::ColorValue(std::string_view key, Color& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (value->is_string())
    {
        if (auto parsed = ParseHexColor(value->get_ref<const std::string&>()))
        {
            out = Color::FromRgba32(*parsed);
            return true;
        }
    }
    else if (AllNumbers(*value, 3, 4))
    {
        // Three numbers leave the fourth channel at 1. A string that does not parse as a hex
        // colour skips this branch and ends at the shared warning below.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value->size(); ++i)
            channels[i] = (*value)[i].get<float>();
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    Bad(key, "must be a hex colour text or an array of 3 or 4 numbers");
    return false;
}

bool PropertyReader::Curve(std::string_view key, AnimationCurve& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    // Parsed into a local, so a parse that fails part way cannot leave a half-filled curve in the
    // output.
    AnimationCurve curve;
    std::string error;
    if (!AnimationCurve::FromJson(*value, curve, error))
    {
        Bad(key, "is not a curve (" + error + ")");
        return false;
    }
    out = std::move(curve);
    return true;
}

bool PropertyReader::LayerMask(std::string_view key, uint32_t& out) const
{
    const nlohmann::json* mask = Raw(key);
    if (mask == nullptr)
        return false;
    // A number is the mask itself, so 5 means layers 0 and 2, whereas the list [5] means layer 5
    // alone, mask 32. Unsigned values of 2^63 and above read as negative here and are refused.
    if (mask->is_number_integer() && mask->get<long long>() >= 0 && mask->get<long long>() <= 0xFFFFFFFFll)
    {
        out = static_cast<uint32_t>(mask->get<long long>());
        return true;
    }
    if (mask->is_array())
    {
        uint32_t bits = 0;
        bool ok = true;
        for (const auto& layer : *mask)
        {
            ok =
                ok && layer.is_number_integer() && layer.get<long long>() >= 0 && layer.get<long long>() < 32;
            // The range check keeps the shift below 32, beyond which it would be undefined. [0, 5]
            // gives 1 | 32 = 33, and an empty list gives 0, which is accepted.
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

std::optional<PropertyReader> PropertyReader::Object(std::string_view key) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_object())
    {
        Bad(key, "must be an object");
        return std::nullopt;
    }
    // Only opened values are searched for unknown keys inside. Without this entry a misspelt key
    // in the nested object would go unnoticed.
    _shared->opened.push_back(value);
    return PropertyReader(*value, _prefix + std::string(key) + ".", _shared);
}

bool PropertyReader::Objects(std::string_view key, std::vector<PropertyReader>& out) const
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return false;
    if (!value->is_array())
    {
        Bad(key, "must be a list of objects");
        return false;
    }
    _shared->opened.push_back(value);
    out.clear();
    for (size_t i = 0; i < value->size(); ++i)
    {
        const nlohmann::json& item = (*value)[i];
        const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        if (!item.is_object())
        {
            Bad(path, "must be an object; the entry is left out");
            // Skipped entries make the output shorter than the list, but each reader's path keeps
            // the index from the JSON: [{}, 3, {}] gives two readers, for entries 0 and 2.
            continue;
        }
        out.push_back(PropertyReader(item, _prefix + path + ".", _shared));
    }
    return true;
}

bool PropertyReader::Template(std::string_view key, std::shared_ptr<const ObjectTemplate>& out) const
{
    std::string name;
    // An absent key returns false silently, while a value that is not a text has been logged by
    // String.
    if (!String(key, name))
        return false;
    if (name.empty())
    {
        Bad(key, "must name a template");
        return false;
    }
    std::shared_ptr<const ObjectTemplate> found = TemplateRegistry::Find(name);
    if (found == nullptr)
    {
        // Whether the template exists depends on what is loaded, so this is said even when quiet.
        std::string text = "[" + _shared->owner + "] ";
        if (!_shared->context.empty())
            text += _shared->context + ": ";
        text.append("property '").append(_prefix).append(key).append("' names the template '");
        text += name + "', which does not exist; nothing is made from it";
        Logger::Write(LogLevel::Error, text);
        return false;
    }
    out = std::move(found);
    return true;
}

std::vector<std::string> PropertyReader::UnknownKeys() const
{
    // Sorted for the binary searches in CollectUnknown. std::less gives a total order even for
    // pointers into separate allocations, which the plain < operator does not promise. Sorting on
    // each call also covers values marked since the last one.
    std::sort(_shared->used.begin(), _shared->used.end(), std::less<>());
    std::sort(_shared->opened.begin(), _shared->opened.end(), std::less<>());
    std::vector<std::string> unknown;
    // The paths start from this reader's own object, without its prefix.
    CollectUnknown(*_properties, "", unknown);
    return unknown;
}

// Walks the entry alongside the record. For { "a": 1, "b": { "x": 1, "y": 2 }, "c": 3 }, where a
// was read and b opened with only x read, it gives "b.y" and "c".
void PropertyReader::CollectUnknown(const nlohmann::json& entry, const std::string& prefix,
                                    std::vector<std::string>& out) const
{
    // Reached for list items that are not objects, which Objects has already reported.
    if (!entry.is_object())
        return;
    const auto& used = _shared->used;
    const auto& opened = _shared->opened;
    for (auto it = entry.begin(); it != entry.end(); ++it)
    {
        // Values are matched by address, not by key name, so equal names in different objects stay
        // apart.
        const nlohmann::json* value = &*it;
        const std::string path = prefix + it.key();
        if (!std::binary_search(used.begin(), used.end(), value, std::less<>()))
        {
            out.push_back(path);
            // An unread object is listed once by its own path; its inner keys are not listed.
            continue;
        }
        if (!std::binary_search(opened.begin(), opened.end(), value, std::less<>()))
            continue;
        if (value->is_object())
            CollectUnknown(*value, path + ".", out);
        else if (value->is_array())
        {
            for (size_t i = 0; i < value->size(); ++i)
                CollectUnknown((*value)[i], path + "[" + std::to_string(i) + "].", out);
        }
    }
}

} // namespace engine
