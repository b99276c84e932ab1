#pragma once

#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::ui
{

class UIBoxCollider;

// The UI's event system. Put it on an object with a Camera: the camera's view turns screen
// points into world points, and the colliders (UIBoxCollider) on layers that both the camera
// shows and EventReceiverMask() includes can be hit.
//
// Once per frame, in the update of the first enabled UICamera, the frame's input
// (Services::Input()) is turned into events: mouse buttons 0, 1, 2 as pointers -1, -2, -3,
// touches as pointers with their finger id; hover follows the mouse once it has moved; the
// "Mouse ScrollWheel" axis scrolls the hovered object. Events go to the IUIEventHandler
// components of the hit object (see IUIEventHandler for each event's rule).
//
// Hit-testing: among the UI cameras from the highest depth down, the first that has a hit
// decides; among its hits the object drawn last wins: the rank of a collider is the draw
// position of the widget on its object (or the lowest one below it), in panel order then widget
// depth. A point outside a clipping panel hits nothing under that panel.
//
// All state is static and main-thread only; it is cleared when the last UICamera is disabled.
class UICamera : public Component
{
public:
    UICamera() = default;
    UICamera(const UICamera& other) = default;

    // Pointer ids of the mouse buttons, and of injected presses.
    static constexpr int kLeftMouse = -1;
    static constexpr int kRightMouse = -2;
    static constexpr int kMiddleMouse = -3;

    uint32_t EventReceiverMask() const { return _eventMask; }
    void SetEventReceiverMask(uint32_t mask) { _eventMask = mask; }
    // The camera on the same object, or null.
    Camera* GetCamera() const;

    // Input switches. The frame's input is read through the first UI camera (First()): with its
    // mouse switch off the mouse buttons, hover and wheel go unheard, with its touch switch off
    // the touches do; injected presses of that kind are dropped too, as device input would be. A
    // press held when its switch goes off is finished by the next press of that pointer. Both
    // are on by default.
    bool UseMouse() const { return _useMouse; }
    void SetUseMouse(bool on) { _useMouse = on; }
    bool UseTouch() const { return _useTouch; }
    void SetUseTouch(bool on) { _useTouch = on; }
    // The first enabled UI camera, in the order they were enabled: the one that reads the input
    // and whose switches count. Null when there is none.
    static UICamera* First();

    // How far along a ray from this camera events reach, in world units; not positive (the
    // default, -1) means the camera's depth of view. The hit-testing above takes every collider
    // the camera shows; code that tests its own points along a ray takes EventDistance().
    float EventRange() const { return _eventRange; }
    void SetEventRange(float range) { _eventRange = range; }
    // EventRange() when positive, else far clip - near clip of the camera (0 without a camera).
    float EventDistance() const;

    // ---- Thresholds (screen pixels) and timing ----

    static float MouseDragThreshold();  // default 4
    static float TouchDragThreshold();  // default 40
    static float MouseClickThreshold(); // default 10
    static float TouchClickThreshold(); // default 40
    static void SetThresholds(float mouseDrag, float touchDrag, float mouseClick, float touchClick);
    static double DoubleClickTime(); // default 0.25 s

    // ---- State ----

    // The object last pressed (or set); null when the press hit nothing.
    static SceneObject* SelectedObject();
    // Makes the object the selected one, telling the old one OnSelect(false) and the new one
    // OnSelect(true).
    static void SetSelectedObject(SceneObject* object);
    // The object under the mouse (once it has moved) or under the pointer of the current event.
    static SceneObject* HoveredObject();
    // The pointer of the event being delivered, or of the last one.
    static int CurrentTouchId();
    // The object that pointer was last over: where it went down, moved to or, while its release
    // is delivered (OnPress(false), OnClick), where it went up. Null over nothing.
    static SceneObject* CurrentTouchOver();
    // Where that pointer was, in screen pixels.
    static Vector2 CurrentTouchPosition();
    // True when some pointer is over a UI collider or holds a press that began on one.
    static bool IsOverUI();
    // True while a pointer that went down on the object (or below it) is held.
    static bool IsPressed(const SceneObject* object);
    // How many pointers (touches and mouse buttons) are held down now, wherever they went down.
    static int TouchCount();
    // The left mouse button or a touch went down (up) this frame. A press injected while a frame
    // runs (the command-line front end's taps) counts as going down in that frame.
    static bool PrimaryPointerDownThisFrame();
    static bool PrimaryPointerUpThisFrame();
    // Where the primary pointer went down this frame, in screen pixels: the mouse position for
    // the left button, else the first touch that began, else a press injected during the frame.
    static std::optional<Vector2> PrimaryPointerDownPosition();

    // ---- Hit-testing ----

    // The object whose collider is hit at the screen point, or null.
    static SceneObject* Raycast(Vector2 screenPoint);
    // Every collider object hit at the point by the deciding camera, the winner first.
    static std::vector<SceneObject*> RaycastAll(Vector2 screenPoint);
    // The screen point at the centre of the object's collider (or its position), seen through
    // the UI camera that shows its layer; nothing when no camera shows it.
    static std::optional<Vector2> ScreenPointOf(const SceneObject& object);

    // ---- Injection (tests, scripted taps, the command-line front end) ----

    // A pointer going down or up at a screen point, delivered at once as if the input had
    // arrived; `pointerId` defaults to the left mouse button.
    static void InjectPress(Vector2 screenPoint, int pointerId = kLeftMouse);
    static void InjectMove(Vector2 screenPoint, int pointerId = kLeftMouse);
    static void InjectRelease(Vector2 screenPoint, int pointerId = kLeftMouse);
    // Press and release at the point.
    static void InjectClick(Vector2 screenPoint, int pointerId = kLeftMouse);
    // A press and release at the centre of the object's collider. False when the object cannot
    // be reached (no camera shows it) or something else is hit there; nothing is injected then.
    [[nodiscard]] static bool ClickObject(const SceneObject& object);
    [[nodiscard]] static bool PressObject(const SceneObject& object);
    [[nodiscard]] static bool ReleaseObject(const SceneObject& object);

    // Runs this frame's input now when it has not been run yet (the first UICamera's update
    // does this).
    static void ProcessInput();

    // Reads "eventMask" (number or list of layers), "eventRange", "useMouse" and "useTouch".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UICamera>(*this); }

    // The enabled UI cameras, highest camera depth first.
    static std::vector<UICamera*> ActiveCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    uint32_t _eventMask = 0xFFFFFFFFu;
    float _eventRange = -1.0f;
    bool _useMouse = true;
    bool _useTouch = true;
};

// The object hit by a ray from the main camera through a screen point onto the 2D colliders it
// shows (nearest first, then the one drawn last), or null. For gestures that must end over a
// named object: see RayHitsObjectNamed.
SceneObject* RaycastFromMainCamera(Vector2 screenPoint);
// True when that hit exists and its object has exactly that name.
bool RayHitsObjectNamed(Vector2 screenPoint, std::string_view objectName);

} // namespace engine::ui
