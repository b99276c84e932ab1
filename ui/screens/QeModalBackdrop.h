#pragma once

#include <string_view>

namespace engine
{
class SceneObject;
}

// The backdrop of a modal box (a message box, a popup, a question of the older popup builder):
// one collider over the whole screen, under the box's own widgets and over everything the box
// covers, so that a press outside the box's controls reaches nothing below the box. Built here
// once for every kind of box; a box's template only lays out what lies inside its frame.
//
// The backdrop is the box's own dark backdrop when its template has one (the child named
// `templateBackdrop`, such as "BlackBG" or "Sprite_Black", which may close the box on a tap), else
// a child "ModalBackdrop" made here, which draws nothing and only takes the press. Either way it
// is stretched over the screen as the UI camera shows it now, so a wider screen than the layout's
// (19.5:9 over a 16:9 layout) is covered too, and it is kept at the bottom of the box's panel.
// Main thread only.
namespace QeModalBackdrop
{
inline constexpr const char* kName = "ModalBackdrop";

// Spreads the backdrop of `box` over the screen; call it each time the box is shown (the screen
// may have changed size since). Returns the backdrop, or null when the box lies on no panel (its
// widgets then share a panel with what lies below, and no depth can put a backdrop between them:
// logged).
engine::SceneObject* Cover(engine::SceneObject& box, std::string_view templateBackdrop = {});
} // namespace QeModalBackdrop
