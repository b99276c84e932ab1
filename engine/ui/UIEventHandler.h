#pragma once

#include "engine/math/Vector2.h"

namespace engine
{
class SceneObject;
}

namespace engine::ui
{

// Pointer and selection events of the UI. A component that derives from this interface (next
// to Component) receives the events of its object's UIBoxCollider while it is enabled; every
// such component on the object gets each event, in component order. Overriding what you need is
// enough: the defaults do nothing. UICamera delivers them on the main thread, during its update
// (or inside an injection call); UICamera::CurrentTouchId() tells which pointer caused one.
//
// Tween players and press effects hook in here: a component that starts its tweens in OnPress
// plays on every press of its object.
class IUIEventHandler
{
public:
    virtual ~IUIEventHandler() = default;

    // Pressed and released over the same object without dragging beyond the click threshold.
    virtual void OnClick() {}
    // A second click on the same object within UICamera::DoubleClickTime() seconds.
    virtual void OnDoubleClick() {}
    // True when a pointer went down on the object, false when that pointer went up (wherever).
    virtual void OnPress(bool pressed) { (void)pressed; }
    // The mouse came over the object (true) or left it (false).
    virtual void OnHover(bool over) { (void)over; }
    // The object became the selected object (true) or stopped being it (false).
    virtual void OnSelect(bool selected) { (void)selected; }
    // The pointer that pressed the object moved beyond the drag threshold.
    virtual void OnDragStart() {}
    // Each later move of that pointer, in screen pixels.
    virtual void OnDrag(Vector2 delta) { (void)delta; }
    // That pointer went up after a drag.
    virtual void OnDragEnd() {}
    // A drag that started on `dragged` ended over this object.
    virtual void OnDrop(SceneObject* dragged) { (void)dragged; }
    // The scroll wheel turned over the object (the "Mouse ScrollWheel" axis).
    virtual void OnScroll(float delta) { (void)delta; }
};

} // namespace engine::ui
