#pragma once

#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
struct Color;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine

// The lookups the loadout screens share: a descendant of `root` by name (a path with "/" goes
// down level by level) and its widget. A missing one is logged with the caller's name and
// answers null, so a screen with a broken layout keeps running with the piece left out.
namespace experiment_widgets
{
engine::SceneObject* Find(engine::SceneObject* root, std::string_view path);
engine::ui::UILabel* Label(engine::SceneObject* root, std::string_view path);
engine::ui::UISprite* Sprite(engine::SceneObject* root, std::string_view path);
// Sets the text when the label exists.
void SetText(engine::ui::UILabel* label, std::string text);
// Activates or deactivates the object of a widget or the object itself when it exists.
void SetActive(engine::SceneObject* object, bool active);
// A colour from an "RRGGBBAA" text; white for a text that does not read as one.
engine::Color HexColor(std::string_view text);
} // namespace experiment_widgets
