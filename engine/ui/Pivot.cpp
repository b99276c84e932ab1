#include "engine/ui/Pivot.h"

#include <array>

namespace engine::ui
{

namespace
{
constexpr std::array<std::string_view, 9> kNames = {
    "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};
}

std::string_view PivotName(Pivot pivot)
{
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

} // namespace engine::ui
