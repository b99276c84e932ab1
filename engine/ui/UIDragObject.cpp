/*
 * Turns pointer movement in pixels into a world offset and applies it to the target. OnDrag
 * converts the step and passes it to MoveBy, which clamps the result to the panel region and sets
 * the position. MoveBy can also be called directly, as it does not look at the pressed state.
 */
#include "engine/ui/UIDragObject.h"

#include "engine/camera/Camera.h"
#include "engine/math/Rect.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>

namespace engine::ui
{

SceneObject* UIDragObject::Target() const
{
    SceneObject* target = _target.Get();
    return target != nullptr ? target : Owner();
}

void UIDragObject::SetPanelRegion(UIPanel* panel)
{
    _panelRegion = Ref<UIPanel>(panel);
}

void UIDragObject::OnDrag(Vector2 delta)
{
    SceneObject* target = Target();
    if (!_pressed || target == nullptr || !IsActiveAndEnabled())
        return;
    Vector3 world{delta.x, delta.y, 0.0f};
    // The first active camera that shows the target's layer converts the move; without one, pixels
    // count as world units.
    for (UICamera* ui : UICamera::ActiveCameras())
    {
        const Camera* camera = ui->GetCamera();
        if (camera != nullptr && camera->ShowsLayer(target->Layer()))
        {
            // Subtracting the converted origin cancels the camera's own position and leaves just
            // the move: if 100 pixels span one unit, a delta of 50 gives 0.5.
            world = camera->ScreenToWorldPoint({delta.x, delta.y, 0.0f}) -
                    camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
            break;
        }
    }
    world.z = 0.0f;
    MoveBy(world);
}

void UIDragObject::MoveBy(const Vector3& worldDelta)
{
    SceneObject* target = Target();
    if (target == nullptr)
        return;
    Vector3 position = target->Position() + worldDelta;
    if (UIPanel* panel = _panelRegion.Get(); panel != nullptr && panel->Owner() != nullptr)
    {
        const Rect region = panel->FinalClipRect();
        // A region with neither width nor height is taken as no limit.
        if (region.xMax > region.xMin || region.yMax > region.yMin)
        {
            SceneObject* space = panel->Owner();
            Vector3 local = space->InverseTransformPoint(position);
            local.x = std::clamp(local.x, region.xMin, region.xMax);
            local.y = std::clamp(local.y, region.yMin, region.yMax);
            position = space->TransformPoint(local);
        }
    }
    target->SetPosition(position);
}

} // namespace engine::ui
