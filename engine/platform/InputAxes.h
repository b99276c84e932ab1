#pragma once

#include <span>
#include <string_view>

namespace engine
{

// The named input axes this platform defines, read through InputState::GetAxis as -1 to 1: the
// keyboard's and the left stick's "Horizontal" and "Vertical", the mouse's movement and wheel, the
// direction pad, the right stick and the triggers of a gamepad. Key bindings name axes by these
// names, exactly (case-sensitive).
std::span<const std::string_view> InputAxisNames();
bool IsInputAxisName(std::string_view name);

} // namespace engine
