#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string_view>

namespace engine
{
class PropertyReader;
}

namespace engine::ui
{

// The point of a widget its position refers to; also a side or corner of a container.
enum class Pivot
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// The pivot as a fraction of the size from the lower-left corner: TopLeft is (0, 1), Center is
// (0.5, 0.5), BottomRight is (1, 0).
constexpr Vector2 PivotOffset(Pivot pivot)
{
    const int index = static_cast<int>(pivot);
    const float x = static_cast<float>(index % 3) * 0.5f;
    const float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {x, y};
}

// "TopLeft", "Top", ... as the enumeration reads.
std::string_view PivotName(Pivot pivot);
// The pivot of that name (exact case); nothing for any other text.
std::optional<Pivot> ParsePivot(std::string_view name);
// A template property holding a pivot, by name or number (see PropertyReader::Enum).
bool ReadPivot(const PropertyReader& read, std::string_view key, Pivot& out);

} // namespace engine::ui
