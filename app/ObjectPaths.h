#pragma once

#include <string_view>

namespace engine
{
class SceneObject;
}

// Finds a scene object by its path from the root ("UI_Root/Popup/Button_OK", as
// engine::ui::ObjectPath writes it): among the loaded roots of that name, the first where the
// rest of the path leads to an object active in the hierarchy, else the first where it leads to
// any object. Null when none.
[[nodiscard]] engine::SceneObject* FindObjectByPath(std::string_view path);
