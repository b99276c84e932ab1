#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Pivot.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui
{

// Reads the properties of one component's template entry. Each getter leaves `out` alone and
// returns false when the key is absent; a key present with a value of the wrong kind is logged
// (naming the component type and the key) and also leaves `out` alone. Never throws.
class PropertyReader
{
public:
    PropertyReader(const nlohmann::json& properties, std::string_view typeName);

    bool Has(const char* key) const;
    bool Float(const char* key, float& out) const;
    bool Int(const char* key, int& out) const;
    bool Bool(const char* key, bool& out) const;
    bool String(const char* key, std::string& out) const;
    // [x, y].
    bool Vec2(const char* key, Vector2& out) const;
    // [a, b, c, d] as four numbers in order.
    bool Four(const char* key, float (&out)[4]) const;
    // A pivot name ("TopLeft", ...).
    bool PivotValue(const char* key, Pivot& out) const;
    // A layer mask: a number, or a list of layer numbers 0..31.
    bool LayerMask(const char* key, uint32_t& out) const;
    // A hex text ("FF8800", "#FF8800CC") or [r, g, b] / [r, g, b, a] in 0..1.
    bool ColorValue(const char* key, Color& out) const;
    // A text that must be one of the names; the value of the name found.
    template <class E, size_t N>
    bool Enum(const char* key, E& out, const std::pair<std::string_view, E> (&names)[N]) const
    {
        std::string text;
        if (!String(key, text))
            return false;
        for (const auto& [name, value] : names)
        {
            if (name == text)
            {
                out = value;
                return true;
            }
        }
        Bad(key, "is not a known name: '" + text + "'");
        return false;
    }
    // The JSON value of the key, or null.
    const nlohmann::json* Raw(const char* key) const;

    void Bad(const char* key, const std::string& what) const;
    const std::string& TypeName() const { return _type; }

private:
    const nlohmann::json& _properties;
    std::string _type;
};

} // namespace engine::ui
