/*
 * Routes a press and its release to canvas handlers. A world point goes through Canvas::Raycast to
 * the topmost graphic, then up the parents to the first object with an enabled handler. Press
 * remembers that object in shared state, and Release clicks it only if the release point resolves
 * to the same object. Click and ReachableHandlers use the same lookup, so they respect whatever
 * covers an element.
 */
#include "engine/ui/canvas/CanvasPointer.h"

#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/InputField.h"
#include "engine/ui/canvas/RectTransform.h"

#include <set>

namespace engine::ui::canvas
{

namespace
{
// Held as a Ref, so an object destroyed between press and release reads as null and the release
// does nothing.
Ref<SceneObject> g_pressed;

ICanvasPointerHandler* HandlerOf(SceneObject& object)
{
    for (Component* component : object.Components())
    {
        // Only the enabled flag counts here. A handler that refuses the pointer is still found, so
        // the press stops at it and does not climb to a parent.
        if (!component->Enabled())
            continue;
        if (auto* handler = component->As<ICanvasPointerHandler>())
            return handler;
    }
    return nullptr;
}

// The first object at or above `object` with a handler.
SceneObject* HandlerObjectAbove(SceneObject* object)
{
    for (SceneObject* at = object; at != nullptr; at = at->Parent())
        if (HandlerOf(*at) != nullptr)
            return at;
    return nullptr;
}
} // namespace

SceneObject* CanvasPointer::HandlerAt(const Vector3& world)
{
    return HandlerObjectAbove(Canvas::Raycast(world));
}

bool CanvasPointer::IsReachable(SceneObject& object)
{
    if (!object.ActiveInHierarchy())
        return false;
    ICanvasPointerHandler* handler = HandlerOf(object);
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (handler == nullptr || rect == nullptr || !handler->TakesPointer())
        return false;
    // Another element covering the centre makes this false, while a child without a handler of its
    // own, such as a label, still leads back to the object.
    return HandlerAt(rect->WorldCenter()) == &object;
}

std::vector<SceneObject*> CanvasPointer::ReachableHandlers()
{
    std::vector<SceneObject*> reachable;
    std::set<const SceneObject*> seen;
    for (Canvas* canvas : Canvas::ActiveCanvases())
    {
        canvas->Owner()->ForEachInSubtree(
            [&](SceneObject& object)
            {
                if (!object.ActiveInHierarchy())
                    return SceneObject::Visit::SkipChildren;
                // The subtree of an overriding nested canvas is met twice, under the outer canvas
                // and under its own. The set keeps the object from being tested and listed again.
                if (seen.insert(&object).second && IsReachable(object))
                    reachable.push_back(&object);
                return SceneObject::Visit::Continue;
            });
    }
    return reachable;
}

void CanvasPointer::Press(const Vector3& world)
{
    SceneObject* object = HandlerAt(world);
    // A press anywhere but on the focused input ends its editing, as on a phone.
    if (InputField* focused = InputField::Focused(); focused != nullptr && focused->Owner() != object)
        focused->DeactivateInputField();
    // Remembered even if the handler refuses the press, so it still hears OnPointerUp on release.
    g_pressed = object;
    if (object == nullptr)
        return;
    ICanvasPointerHandler* handler = HandlerOf(*object);
    if (handler != nullptr && handler->TakesPointer())
        handler->OnPointerDown();
}

void CanvasPointer::Release(const Vector3& world)
{
    SceneObject* pressed = g_pressed.Get();
    // Cleared before any handler runs, so a press started from within OnPointerUp is not wiped
    // afterwards.
    g_pressed.Reset();
    if (pressed == nullptr)
        return;
    ICanvasPointerHandler* handler = HandlerOf(*pressed);
    if (handler == nullptr)
        return;
    // The handler may go with the release.
    Ref<SceneObject> still(pressed);
    handler->OnPointerUp();
    if (still.Get() == nullptr || HandlerAt(world) != pressed)
        return;
    // Looked up afresh, since OnPointerUp may have removed or disabled the component or made it
    // refuse the pointer.
    handler = HandlerOf(*pressed);
    if (handler != nullptr && handler->TakesPointer())
        handler->OnPointerClick();
}

bool CanvasPointer::Click(SceneObject& object)
{
    if (!IsReachable(object))
        return false;
    // IsReachable has established that the rectangle exists. The point is copied once, so the
    // release lands where the press did even if the press moves the object.
    const Vector3 at = object.GetComponent<RectTransform>()->WorldCenter();
    Press(at);
    Release(at);
    return true;
}

void CanvasPointer::Reset()
{
    g_pressed.Reset();
}

} // namespace engine::ui::canvas
