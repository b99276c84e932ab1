#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIEventHandler.h"

#include <memory>

namespace engine::ui
{

class UIPanel;

// Moves an object with the finger that drags it: each drag step moves the target (this object
// unless another is set) by the pointer's move, turned from screen pixels into world units
// through the UI camera that shows the target. With a panel region the target's position stays
// inside what that panel shows (its clip region, else the camera's view), in the panel's space.
// Receives the events of its object's UIBoxCollider. Main thread only.
class UIDragObject : public Component, public IUIEventHandler
{
public:
    UIDragObject() = default;
    UIDragObject(const UIDragObject& other) = default;

    SceneObject* Target() const;
    void SetTarget(SceneObject* target) { _target = Ref<SceneObject>(target); }
    UIPanel* PanelRegion() const { return _panelRegion.Get(); }
    void SetPanelRegion(UIPanel* panel);
    bool Dragging() const { return _pressed; }

    void OnPress(bool pressed) override { _pressed = pressed; }
    void OnDrag(Vector2 delta) override;
    // Moves the target by a world offset, kept inside the panel region.
    void MoveBy(const Vector3& worldDelta);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIDragObject>(*this); }

private:
    Ref<SceneObject> _target;
    Ref<UIPanel> _panelRegion;
    bool _pressed = false;
};

} // namespace engine::ui
