/*
 * Keeps the fixed table of axis names and checks names against it by a linear, exact search.
 */
#include "engine/platform/InputAxes.h"

#include <algorithm>
#include <array>

namespace engine
{

namespace
{
// Keep the count equal to the list: unfilled places would be empty names, and "" would then pass
// as an axis.
constexpr std::array<std::string_view, 11> kAxes = {
    "Horizontal",    "Vertical",      "Mouse X",       "Mouse Y",      "Mouse ScrollWheel", "DPad Horizontal",
    "DPad Vertical", "Right Stick X", "Right Stick Y", "Left Trigger", "Right Trigger"};
} // namespace

std::span<const std::string_view> InputAxisNames()
{
    return kAxes;
}

bool IsInputAxisName(std::string_view name)
{
    return std::find(kAxes.begin(), kAxes.end(), name) != kAxes.end();
}

} // namespace engine
