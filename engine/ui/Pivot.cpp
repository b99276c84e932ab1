/*
 * Converts pivots to and from their names, and reads them from template properties.
 */
#include "engine/ui/Pivot.h"

#include "engine/runtime/PropertyReader.h"

#include <array>

namespace engine::ui
{

namespace
{
// The order must match the enumeration, because PivotName and ParsePivot use the index as the enum
// value: "Left" at index 3 is Pivot::Left.
constexpr std::array<std::string_view, 9> kNames = {
    "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};
}

std::string_view PivotName(Pivot pivot)
{
    // There is no range check, so the value must be one of the nine enumerators.
    return kNames[static_cast<size_t>(pivot)];
}

std::optional<Pivot> ParsePivot(std::string_view name)
{
    for (size_t i = 0; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
            return static_cast<Pivot>(i);
    }
    return std::nullopt;
}

bool ReadPivot(const PropertyReader& read, std::string_view key, Pivot& out)
{
    return read.Enum(key, out,
                     {{"TopLeft", Pivot::TopLeft},
                      {"Top", Pivot::Top},
                      {"TopRight", Pivot::TopRight},
                      {"Left", Pivot::Left},
                      {"Center", Pivot::Center},
                      {"Right", Pivot::Right},
                      {"BottomLeft", Pivot::BottomLeft},
                      {"Bottom", Pivot::Bottom},
                      {"BottomRight", Pivot::BottomRight}});
}

} // namespace engine::ui
