#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

namespace engine::ui::canvas
{

// The canvases as text, for tests and the front end: for each active canvas in draw order a line
//     "canvas <path> order <n>"
// and under it one line per graphic active in the hierarchy, in draw order:
//     "  <Kind> <path> <w>x<h> <details>"
// where details are a text's shown part in quotes (line breaks as \n), with " revealed <r>/<n>"
// (visible characters) when a reveal state is on it, and the colours its markup prints it in; an
// image's "sprite <name>" (or "no sprite"), a raw image's "texture <name>"; then " alpha 0.50"
// when the final alpha is below 1, " hidden" when nothing of it shows (alpha 0), and on an
// input's graphic " input \"<value>\"" with " focused" while it has the focus. Empty when no
// canvas is active. Lines end with '\n'.
std::string DumpCanvases();

// What the shown texts at the object and below it show (ShownText, line breaks as spaces), one
// entry each; none when the object has no shown canvas text there.
std::optional<std::vector<std::string>> CanvasShownLines(SceneObject& object);
// Whether the object is drawn as a canvas element: its graphic is drawn (see Graphic::IsDrawn),
// or, with no graphic, it lies under an active canvas with a canvas-group alpha above 0.
// Null when the object is no canvas element.
std::optional<bool> IsCanvasElementShown(const SceneObject& object);

} // namespace engine::ui::canvas
