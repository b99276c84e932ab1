#pragma once

#include <string>

namespace engine
{
class SceneObject;
}

namespace engine::ui
{

struct UIDumpOptions
{
    // Only widgets at or below this object (a screen); every active panel when null.
    const SceneObject* under = nullptr;
    // Also list widgets that are not visible (marked "hidden"), and plain containers.
    bool includeHidden = false;
    // Also give each widget's position: "local <x>,<y> world <x>,<y>" after its size (its
    // object's position in its parent and in the world, to two decimals).
    bool includePositions = false;
    // Also tell where each widget lands on the screen's picture (the UI root's view, in UI units
    // from its top-left corner, y downwards): " screen <x>,<y> <w>x<h>" after its details, and
    // for a panel that is clipped (by its own clip region or an ancestor panel's) " clipped <x>,<y>
    // <w>x<h>", the part of the picture its widgets can show. A second line "screen <w>x<h>"
    // gives the picture's size.
    bool includeScreenRects = false;
};

// A text picture of what the UI shows, for tests and the command-line front end. The first line
// counts the draw calls; then, for each active panel in draw order that has something to list, a
// line "panel <path> depth <d>" (plus sorting layer, order, alpha and clip when not default),
// and under it one line per visible widget in draw order:
//     "  <Kind> <path> depth <d> <w>x<h> <details>"
// (with includePositions, "  <Kind> <path> depth <d> <w>x<h> local <x>,<y> world <x>,<y> <details>")
// where the path runs from the tree's root ("UI_Root/Popup/Label_Title"), details are a label's
// printed text in quotes (line breaks as \n) and the colours its markup prints it in
// (" colours FFDF48,C9C9C9", in order of appearance), a sprite's "atlas/sprite" with its drawing
// type, a texture's name; " alpha 0.50" follows when the final alpha is below 1. Lines end with '\n'.
// Rectangles (includeScreenRects) are whole units, rounded outwards.
std::string DumpUI(const UIDumpOptions& options = {});

// The path of names from the object's root down to it, joined by "/".
std::string ObjectPath(const SceneObject& object);

} // namespace engine::ui
