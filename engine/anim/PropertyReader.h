#pragma once

#include "engine/anim/Ease.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Color.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace engine
{

// Reads the properties of an animation component from its template entry. A value of the wrong
// kind is logged as a warning naming the component and the key, and the field keeps its value;
// a missing key leaves the field alone.
class PropertyReader
{
public:
    PropertyReader(const nlohmann::json& properties, std::string owner)
        : _properties(properties), _owner(std::move(owner))
    {
    }

    // The value of the key, or null when it is absent (or the properties are not an object).
    const nlohmann::json* Find(std::string_view key) const;

    void Read(std::string_view key, bool& out) const;
    void Read(std::string_view key, int& out) const;
    void Read(std::string_view key, float& out) const;
    void Read(std::string_view key, double& out) const;
    void Read(std::string_view key, std::string& out) const;
    // Two or three numbers; a missing z takes defaultZ.
    void Read(std::string_view key, Vector3& out, float defaultZ = 0.0f) const;
    void Read(std::string_view key, AnimationCurve& out) const;
    // A hex text ("FF8800", "#FF8800CC") or [r, g, b] / [r, g, b, a] in 0..1.
    void Read(std::string_view key, Color& out) const;

    // A member of a small enumeration, by its name or its number in `names` (name, value pairs).
    template <class E>
    void ReadEnum(std::string_view key, E& out,
                  std::initializer_list<std::pair<std::string_view, E>> names) const
    {
        const nlohmann::json* value = Find(key);
        if (value == nullptr)
            return;
        for (const auto& [name, member] : names)
        {
            if ((value->is_string() && value->get<std::string>() == name) ||
                (value->is_number_integer() && value->get<int>() == static_cast<int>(member)))
            {
                out = member;
                return;
            }
        }
        Warn(key, "not one of the allowed names or numbers");
    }

    void Warn(std::string_view key, std::string_view problem) const;
    const std::string& Owner() const { return _owner; }

private:
    const nlohmann::json& _properties;
    std::string _owner;
};

} // namespace engine
