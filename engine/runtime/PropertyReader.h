#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

struct Color;
class AnimationCurve;
class ObjectTemplate;

// Reads the properties of one component from its template entry (a JSON object) and remembers
// every key it was asked for, so that the template loader can warn about the keys nobody knows.
//
// Each getter writes `out` and returns true when the key is present with a value of the right
// kind. A missing key returns false and leaves `out` alone. A value of the wrong kind is logged
// as a warning naming where the entry sits, the component and the key; the getter then returns
// false and leaves `out` alone, so the component keeps its default. Asking for a key marks it as
// known whether its value was good or not. Nothing throws.
//
// The readers that Object and Objects hand out read nested entries and share the marks of the
// reader they came from. Every reader refers to the JSON it was made over and must not outlive
// it. Main thread only.
class PropertyReader
{
public:
    // `owner` names the component in messages ("UILabel"); `context` says where the entry sits
    // ("'UIL_Shop.prefab' UIL_Shop/Tab_Item"), empty for an entry that is not from a template.
    PropertyReader(const nlohmann::json& properties, std::string owner, std::string context = {});

    // Whether the key is present; does not mark it.
    bool Has(std::string_view key) const;
    // The value of the key (marked as known), or null when absent; what it holds is the
    // caller's to check.
    const nlohmann::json* Raw(std::string_view key) const;
    // Marks keys as known without reading them, for parts of the entry another parser reads.
    void Accept(std::initializer_list<std::string_view> keys) const;
    // The entry itself, for a parser that reads it whole (mark what it reads with Accept).
    const nlohmann::json& Entry() const { return *_properties; }

    bool Bool(std::string_view key, bool& out) const;
    // A whole number within the range of int.
    bool Int(std::string_view key, int& out) const;
    bool Float(std::string_view key, float& out) const;
    bool Double(std::string_view key, double& out) const;
    bool String(std::string_view key, std::string& out) const;
    // A list of texts.
    bool Strings(std::string_view key, std::vector<std::string>& out) const;
    // [x, y].
    bool Vec2(std::string_view key, Vector2& out) const;
    // [x, y] or [x, y, z]; a missing z takes defaultZ.
    bool Vec3(std::string_view key, Vector3& out, float defaultZ = 0.0f) const;
    // Four numbers in order ([a, b, c, d]).
    bool Four(std::string_view key, float (&out)[4]) const;
    // [x, y, width, height]: the rectangle from its lower-left corner and its size.
    bool RectValue(std::string_view key, Rect& out) const;
    // A hex text ("FF8800", "#FF8800CC", "#F80") or [r, g, b] / [r, g, b, a] in 0..1.
    bool ColorValue(std::string_view key, Color& out) const;
    // An ease name, or an object with "ease" or "keys" (see AnimationCurve::FromJson).
    bool Curve(std::string_view key, AnimationCurve& out) const;
    // A layer mask: a number, or a list of layer numbers 0 to 31.
    bool LayerMask(std::string_view key, uint32_t& out) const;

    // A member of a small enumeration: one of the names, or the number of one of them.
    template <class E>
    bool Enum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) const
    {
        const EnumValue value = ReadEnumValue(key);
        if (value.raw == nullptr)
            return false;
        for (const auto& [name, member] : names)
        {
            if ((value.name != nullptr && *value.name == name) ||
                (value.number && *value.number == static_cast<long long>(member)))
            {
                out = member;
                return true;
            }
        }
        BadEnumValue(key, *value.raw);
        return false;
    }
    // A member of an enumeration with a name table (VH_ENUM): its name, or its number.
    template <class E> bool Enum(std::string_view key, E& out) const
    {
        const EnumValue value = ReadEnumValue(key);
        if (value.raw == nullptr)
            return false;
        std::optional<E> member;
        if (value.name != nullptr)
            member = engine::Enum<E>::FromName(*value.name);
        else if (value.number)
            member = engine::Enum<E>::FromNumber(*value.number);
        if (!member)
        {
            BadEnumValue(key, *value.raw);
            return false;
        }
        out = *member;
        return true;
    }

    // The nested entry of the key, read with the same marks; none when the key is absent, or
    // when its value is not an object (logged).
    std::optional<PropertyReader> Object(std::string_view key) const;
    // One reader per entry of a list of objects; false when the key is absent, or when its value
    // is not a list (logged). An entry that is not an object is logged and left out.
    bool Objects(std::string_view key, std::vector<PropertyReader>& out) const;

    // Another object template, named by the key's text and found through TemplateRegistry::Find.
    // A name that finds no template is logged as an error (naming this entry, the key and the
    // name, even while quiet: what exists depends on what is loaded) and leaves `out` alone.
    bool Template(std::string_view key, std::shared_ptr<const ObjectTemplate>& out) const;

    // Logs a bad value of the key ("must be a number") as a warning, adding that the default
    // is kept.
    void Bad(std::string_view key, std::string_view what) const;
    // Logs a warning about the key in the same form, saying what happens in `what` itself
    // ("is needed; the part is left out").
    void Warn(std::string_view key, std::string_view what) const;
    const std::string& Owner() const { return _shared->owner; }
    const std::string& Context() const { return _shared->context; }

    // While quiet, Bad and the getters log nothing (the template loader reports the faults of a
    // template only on its first copy). Shared with the nested readers.
    void SetQuiet(bool quiet) const { _shared->quiet = quiet; }
    bool Quiet() const { return _shared->quiet; }

    // The keys of the entry that were never asked for, as paths from this reader's entry
    // ("anchors.left.tagret", "onFinished[1].methd"). The entries of nested objects and lists
    // are looked into only where they were read through Object or Objects.
    std::vector<std::string> UnknownKeys() const;

private:
    struct Shared
    {
        std::string owner;
        std::string context;
        bool quiet = false;
        // The values asked for, and those opened as nested readers, by their place in the
        // entry (which does not change while it is read).
        std::vector<const nlohmann::json*> used;
        std::vector<const nlohmann::json*> opened;
    };

    // The value of a key as the Enum getters look at it (their templates stay out of the JSON
    // library): raw is null when the key is absent; name is set for a text, number for a whole
    // number, neither for any other value.
    struct EnumValue
    {
        const nlohmann::json* raw = nullptr;
        const std::string* name = nullptr;
        std::optional<long long> number;
    };

    PropertyReader(const nlohmann::json& properties, std::string prefix, std::shared_ptr<Shared> shared);

    // Marks the key as known, as Raw does.
    EnumValue ReadEnumValue(std::string_view key) const;

    void BadEnumValue(std::string_view key, const nlohmann::json& value) const;
    void CollectUnknown(const nlohmann::json& entry, const std::string& prefix,
                        std::vector<std::string>& out) const;

    const nlohmann::json* _properties;
    std::string _prefix;
    std::shared_ptr<Shared> _shared;
};

} // namespace engine
