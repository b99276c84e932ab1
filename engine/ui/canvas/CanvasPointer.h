#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace engine
{
class SceneObject;
}

namespace engine::ui::canvas
{

// A canvas element that answers the pointer (a button, an input). The pointer's events go to
// the first component implementing it at or above the object hit (so a button's label passes its
// press on to the button).
class ICanvasPointerHandler
{
public:
    virtual ~ICanvasPointerHandler() = default;
    // Whether it takes the pointer now: enabled, interactable, and its canvas groups too. A press
    // on one that does not is swallowed.
    virtual bool TakesPointer() const = 0;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // A press and its release on it.
    virtual void OnPointerClick() {}
};

// The pointer over the canvases: where a press lands (Canvas::Raycast, then the handler above
// the hit), the press held and the click when it is released over the same handler. Presses come
// from the platform's input or are injected (the front end). Main thread only.
class CanvasPointer
{
public:
    // The object of the handler that a press at the world point would reach, or null.
    static SceneObject* HandlerAt(const Vector3& world);
    // Whether a press at the centre of the object's rectangle reaches the object's own handler,
    // and it takes the pointer now.
    static bool IsReachable(SceneObject& object);
    // The handler objects active in the hierarchy that IsReachable holds for, in draw order.
    static std::vector<SceneObject*> ReachableHandlers();

    // A press going down at the world point: the handler there hears OnPointerDown, and a
    // focused input elsewhere loses its focus.
    static void Press(const Vector3& world);
    // The press coming up: OnPointerUp on the pressed handler, then OnPointerClick when the point
    // still reaches it.
    static void Release(const Vector3& world);
    // Presses at the centre of the object's rectangle and releases there: false (nothing done)
    // when it is not reachable.
    static bool Click(SceneObject& object);
    // Forgets a held press.
    static void Reset();
};

} // namespace engine::ui::canvas
