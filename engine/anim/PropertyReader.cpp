/*
 * Reads typed values out of a JSON object for animation components. Each Read looks its key up and
 * writes to the output only when the value fits; otherwise the output stays as the caller set it.
 * The JSON is held by reference, so it must outlive the reader and any pointer Find returns.
 */
#include "engine/anim/PropertyReader.h"

#include "engine/log/Log.h"
#include "engine/ui/PropertyReader.h"

namespace engine
{

// A key whose value is JSON null still counts as found, so the typed reads warn about it instead
// of treating it as absent.
const nlohmann::json* PropertyReader::Find(std::string_view key) const
{
    if (!_properties.is_object())
        return nullptr;
    auto found = _properties.find(key);
    return found == _properties.end() ? nullptr : &*found;
}

// The message promises that the default is kept, so callers must leave their output untouched when
// they warn.
void PropertyReader::Warn(std::string_view key, std::string_view problem) const
{
    Logger::Write(LogLevel::Warning, "[" + _owner + "] property '" + std::string(key) +
                                         "': " + std::string(problem) + "; the default is kept");
}

void PropertyReader::Read(std::string_view key, bool& out) const
{
    if (const nlohmann::json* value = Find(key))
    {
        if (value->is_boolean())
            out = value->get<bool>();
        else
            Warn(key, "expected true or false");
    }
}

void PropertyReader::Read(std::string_view key, int& out) const
{
    if (const nlohmann::json* value = Find(key))
    {
        // A number written with a decimal point is refused even when it is whole: 3 passes and 3.0
        // does not.
        if (value->is_number_integer())
            out = value->get<int>();
        else
            Warn(key, "expected a whole number");
    }
}

void PropertyReader::Read(std::string_view key, float& out) const
{
    if (const nlohmann::json* value = Find(key))
    {
        // Whole numbers fit too, so 2 reads as 2.0.
        if (value->is_number())
            out = value->get<float>();
        else
            Warn(key, "expected a number");
    }
}

void PropertyReader::Read(std::string_view key, double& out) const
{
    if (const nlohmann::json* value = Find(key))
    {
        if (value->is_number())
            out = value->get<double>();
        else
            Warn(key, "expected a number");
    }
}

void PropertyReader::Read(std::string_view key, std::string& out) const
{
    if (const nlohmann::json* value = Find(key))
    {
        if (value->is_string())
            out = value->get<std::string>();
        else
            Warn(key, "expected a string");
    }
}

void PropertyReader::Read(std::string_view key, Vector3& out, float defaultZ) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
        return;
    if (!value->is_array() || value->size() < 2 || value->size() > 3)
    {
        Warn(key, "expected two or three numbers");
        return;
    }
    // Checks every element before the first write, so [1, "a"] leaves the output whole instead of
    // half changed.
    for (const auto& item : *value)
    {
        if (!item.is_number())
        {
            Warn(key, "expected two or three numbers");
            return;
        }
    }
    // With defaultZ 0, [1, 2] gives (1, 2, 0).
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(),
           value->size() == 3 ? (*value)[2].get<float>() : defaultZ};
}

void PropertyReader::Read(std::string_view key, AnimationCurve& out) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
        return;
    // Parses into a local curve, so a failure part way through can't disturb the caller's curve.
    AnimationCurve curve;
    std::string error;
    if (AnimationCurve::FromJson(*value, curve, error))
        out = std::move(curve);
    else
        Warn(key, error);
}

// Find and Warn of this class take no part here. The key is copied into a std::string because a
// string_view need not end in a null character, which c_str guarantees.
void PropertyReader::Read(std::string_view key, Color& out) const
{
    // The toolkit's reader knows every colour form widgets use.
    (void)ui::PropertyReader(_properties, _owner).ColorValue(std::string(key).c_str(), out);
}

} // namespace engine
