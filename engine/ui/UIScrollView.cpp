/*
 * Moves a panel's content by shifting the object and its clip offset in opposite directions.
 * Press, Drag and Scroll feed two stores: a world-space momentum and a wheel amount. LateUpdate
 * turns both into movement, fades them and raises the movement events. RestrictWithinBounds
 * compares the measured content with the panel and corrects it either at once or through a
 * SpringPanel. A drag counts only between an accepted Press(true) and its release, and LateUpdate
 * does not move the content while the press lasts.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/Time.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace engine::ui
{

UIPanel* UIScrollView::Panel() const
{
    return GetComponent<UIPanel>();
}

bool UIScrollView::CanMoveHorizontally() const
{
    // A custom axis counts as movable for any non-zero factor, a negative one included.
    return _movement == ScrollMovement::Horizontal || _movement == ScrollMovement::Unrestricted ||
           (_movement == ScrollMovement::Custom && _customMovement.x != 0.0f);
}

bool UIScrollView::CanMoveVertically() const
{
    return _movement == ScrollMovement::Vertical || _movement == ScrollMovement::Unrestricted ||
           (_movement == ScrollMovement::Custom && _customMovement.y != 0.0f);
}

bool UIScrollView::ShouldMoveHorizontally() const
{
    const UIPanel* panel = Panel();
    if (panel == nullptr || !CanMoveHorizontally())
        return false;
    // The soft border takes room on both sides: a clip 400 wide with softness 10 leaves 380, so
    // content 390 wide still needs to move. The small margin keeps rounding noise from counting as
    // overflow.
    float width = panel->FinalClipRect().Width();
    if (panel->Clips())
        width -= panel->ClipSoftness().x * 2.0f;
    return Bounds().Width() > width + 0.001f;
}

bool UIScrollView::ShouldMoveVertically() const
{
    const UIPanel* panel = Panel();
    if (panel == nullptr || !CanMoveVertically())
        return false;
    float height = panel->FinalClipRect().Height();
    if (panel->Clips())
        height -= panel->ClipSoftness().y * 2.0f;
    return Bounds().Height() > height + 0.001f;
}

// Measuring walks the widgets below, so the result is kept until the subtree's content version or
// the object's active state changes. The object's own moves leave the version alone, which lets
// drags and momentum ask for this every frame.
Rect UIScrollView::Bounds() const
{
    if (Owner() == nullptr)
        return {};
    const uint64_t content = Owner()->SubtreeContentVersion();
    const bool active = Owner()->ActiveInHierarchy();
    if (_keptBounds.valid && _keptBounds.content == content && _keptBounds.active == active)
        return _keptBounds.bounds;
    const Rect bounds = CalculateRelativeWidgetBounds(*Owner(), *Owner());
    // Measuring may lay a label out, which counts as a change: kept for the version after it.
    _keptBounds.bounds = bounds;
    _keptBounds.content = Owner()->SubtreeContentVersion();
    _keptBounds.active = active;
    _keptBounds.valid = true;
    return bounds;
}

bool UIScrollView::RestrictWithinBounds(bool instant)
{
    return RestrictWithinBounds(instant, true, true);
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical)
{
    UIPanel* panel = Panel();
    if (panel == nullptr)
        return false;
    Vector2 constraint = panel->ConstrainOffset(Bounds());
    if (!horizontal)
        constraint.x = 0.0f;
    if (!vertical)
        constraint.y = 0.0f;
    // Compares a squared length, so corrections up to about 0.32 units are ignored: (0.3, 0) gives
    // 0.09 and counts as inside, (0.4, 0) gives 0.16 and is corrected.
    if (constraint.x * constraint.x + constraint.y * constraint.y <= 0.1f)
        return false;
    if (!instant && _dragEffect == DragEffect::MomentumAndSpring)
    {
        Vector3 target = Owner()->LocalPosition() + Vector3{constraint.x, constraint.y, 0.0f};
        // The spring ends on whole units, so the content does not come to rest at a fractional
        // position.
        target.x = std::round(target.x);
        target.y = std::round(target.y);
        SpringPanel::Begin(Owner(), target, 8.0f);
    }
    else
    {
        MoveRelative({constraint.x, constraint.y, 0.0f});
        // Only the corrected axis loses its momentum; a view stopped at its side edge can go on
        // moving vertically. The wheel amount is dropped for both.
        if (std::fabs(constraint.x) > 0.01f)
            _momentum.x = 0.0f;
        if (std::fabs(constraint.y) > 0.01f)
            _momentum.y = 0.0f;
        _scroll = 0.0f;
    }
    return true;
}

void UIScrollView::DisableSpring()
{
    SpringPanel::Stop(Owner());
}

void UIScrollView::MoveRelative(const Vector3& relative)
{
    SceneObject& object = *Owner();
    // Both changes belong together: moving by (10, 0) takes (10, 0) off the clip offset. Moving
    // the object alone would carry the visible window along with the content.
    object.SetLocalPosition(object.LocalPosition() + relative);
    if (UIPanel* panel = Panel())
        panel->SetClipOffset(panel->ClipOffset() - Vector2{relative.x, relative.y});
}

void UIScrollView::MoveAbsolute(const Vector3& absolute)
{
    const SceneObject& object = *Owner();
    // Subtracting the transformed origin cancels the object's position and leaves a pure offset,
    // still turned and scaled into local space.
    MoveRelative(object.InverseTransformPoint(absolute) - object.InverseTransformPoint(Vector3::Zero()));
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars)
{
    UIPanel* panel = Panel();
    if (panel == nullptr)
        return;
    DisableSpring();
    const Rect bounds = Bounds();
    if (bounds.xMin == bounds.xMax || bounds.yMin == bounds.yMax)
        return;
    const Rect clip = panel->FinalClipRect();
    const float halfWidth = clip.Width() * 0.5f;
    const float halfHeight = clip.Height() * 0.5f;
    // These are the clip centres at which the content's ends meet the clip's edges. Content from 0
    // to 1000 under a clip 400 wide gives 200 and 800, so x = 0.25 puts the centre at 350. Content
    // narrower than the clip swaps the two: 0 to 200 gives 200 and 0, and x = 0 still lines up the
    // left ends.
    float left = bounds.xMin + halfWidth;
    float right = bounds.xMax - halfWidth;
    float bottom = bounds.yMin + halfHeight;
    float top = bounds.yMax - halfHeight;
    if (panel->Clips())
    {
        // Widens the range by the soft border, so content at either end clears the faded strip.
        left -= panel->ClipSoftness().x;
        right += panel->ClipSoftness().x;
        bottom -= panel->ClipSoftness().y;
        top += panel->ClipSoftness().y;
    }
    const float centerX = left + (right - left) * x;
    // Runs from top to bottom, since y = 0 means the top while local y grows upwards.
    const float centerY = top + (bottom - top) * y;
    Vector2 center = clip.Center();
    if (!updateScrollbars)
    {
        Vector3 position = Owner()->LocalPosition();
        // The object goes back by as much as the clip centre goes forward: from centre 200 to 350
        // it moves by -150.
        if (CanMoveHorizontally())
            position.x += center.x - centerX;
        if (CanMoveVertically())
            position.y += center.y - centerY;
        Owner()->SetLocalPosition(position);
    }
    if (CanMoveHorizontally())
        center.x = centerX;
    if (CanMoveVertically())
        center.y = centerY;
    // The offset is counted from the panel's base centre, so that centre is taken off again.
    panel->SetClipOffset(center - panel->BaseClipCenter());
}

void UIScrollView::ResetPosition()
{
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy())
        return;
    const Vector2 pivot = PivotOffset(_contentPivot);
    // The pivot's y counts from the bottom and SetDragAmount's from the top, hence the flip:
    // TopLeft (0, 1) becomes (0, 0).
    SetDragAmount(pivot.x, 1.0f - pivot.y, false);
}

void UIScrollView::UpdatePosition() {}

void UIScrollView::SetCenterOnChild(UICenterOnChild* center)
{
    _centerOnChild = Ref<UICenterOnChild>(center);
}

void UIScrollView::Press(bool pressed)
{
    if (pressed)
    {
        // Leaving before _pressed is set makes the drags and the release that follow do nothing
        // either.
        if (_disableDragIfFits && !ShouldMoveHorizontally() && !ShouldMoveVertically())
            return;
        _momentum = {};
        _scroll = 0.0f;
        DisableSpring();
        _pressed = true;
        _dragStarted = false;
        return;
    }
    if (!_pressed)
        return;
    _pressed = false;
    UIPanel* panel = Panel();
    // Only DragEffect::None asks for an instant correction, but RestrictWithinBounds springs for
    // MomentumAndSpring alone, so Momentum is corrected at once as well.
    if (_restrictWithinPanel && panel != nullptr && panel->HasClipRegion())
        RestrictWithinBounds(_dragEffect == DragEffect::None, CanMoveHorizontally(), CanMoveVertically());
    if (_dragStarted)
    {
        // Cleared before the event, so handlers already see IsDragging() as false. A press without
        // a drag raises neither drag event. Centring comes last, after the handlers have run.
        _dragStarted = false;
        onDragFinished.Raise();
        if (UICenterOnChild* center = _centerOnChild.Get(); center != nullptr && center->IsActiveAndEnabled())
            center->Recenter();
    }
}

Vector3 UIScrollView::AxisFiltered(const Vector3& worldOffset) const
{
    const SceneObject& object = *Owner();
    // The filter works on local axes, so a rotated view still scrolls along its own direction.
    // With custom movement (1, 0.5) a local offset (10, 10) becomes (10, 5) before it returns to
    // world space.
    Vector3 local = object.InverseTransformPoint(worldOffset) - object.InverseTransformPoint(Vector3::Zero());
    switch (_movement)
    {
    case ScrollMovement::Horizontal:
        local.y = 0.0f;
        break;
    case ScrollMovement::Vertical:
        local.x = 0.0f;
        break;
    case ScrollMovement::Unrestricted:
        break;
    case ScrollMovement::Custom:
        local.x *= _customMovement.x;
        local.y *= _customMovement.y;
        break;
    }
    local.z = 0.0f;
    return object.TransformPoint(local) - object.TransformPoint(Vector3::Zero());
}

void UIScrollView::Drag(Vector2 screenDelta)
{
    if (!_pressed || Owner() == nullptr)
        return;
    if (!_dragStarted)
    {
        _dragStarted = true;
        onDragStarted.Raise();
    }
    // Screen pixels into world units through the camera that shows this view.
    Vector3 world{screenDelta.x, screenDelta.y, 0.0f};
    // The first active camera showing the object's layer decides; if none does, the pixel delta is
    // used as the world offset.
    for (UICamera* ui : UICamera::ActiveCameras())
    {
        const Camera* camera = ui->GetCamera();
        if (camera->ShowsLayer(Owner()->Layer()))
        {
            world = camera->ScreenToWorldPoint({screenDelta.x, screenDelta.y, 0.0f}) -
                    camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
            break;
        }
    }
    const Vector3 offset = AxisFiltered(world);
    const Vector3 boosted = _momentum + offset * (0.01f * _momentumAmount);
    // Amounts to adding offset * 0.01 * _momentumAmount * 0.67; with an amount of 35 each drag
    // step adds about 23% of its offset.
    _momentum = _momentum + (boosted - _momentum) * 0.67f;
    UIPanel* panel = Panel();
    if (_dragEffect == DragEffect::MomentumAndSpring && panel != nullptr && panel->HasClipRegion() &&
        panel->ConstrainOffset(Bounds()).Length() > 1.0f)
    {
        // Beyond the edge the content follows at half speed, so it feels held back.
        MoveAbsolute(offset * 0.5f);
        _momentum = _momentum * 0.5f;
    }
    else
        MoveAbsolute(offset);
    // Without the spring effect the content is held at the edge during the drag itself, after the
    // move above.
    if (_restrictWithinPanel && panel != nullptr && panel->HasClipRegion() &&
        _dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true, CanMoveHorizontally(), CanMoveVertically());
}

void UIScrollView::Scroll(float delta)
{
    if (!IsActiveAndEnabled() || _scrollWheelFactor == 0.0f)
        return;
    DisableSpring();
    // A turn the other way starts from zero, so it does not first have to use up what is left of
    // the earlier turns.
    if ((_scroll > 0.0f) != (delta > 0.0f))
        _scroll = 0.0f;
    _scroll += delta * _scrollWheelFactor;
}

void UIScrollView::LateUpdate()
{
    const double delta = Time::UnscaledDeltaTime();
    if (_pressed)
    {
        _scroll = 0.0f;
        // Fades the momentum while the pointer is held, so a pause before the release weakens the
        // throw. The returned offset is unused because Drag has already moved the content.
        SpringDampen(_momentum, 9.0f, delta);
        return;
    }
    if (_momentum.Length() > 0.0001f || _scroll != 0.0f)
    {
        const float push = _scroll * 0.05f;
        Vector3 local;
        switch (_movement)
        {
        case ScrollMovement::Horizontal:
            local = {push, 0.0f, 0.0f};
            break;
        case ScrollMovement::Vertical:
            local = {0.0f, push, 0.0f};
            break;
        case ScrollMovement::Unrestricted:
            local = {push, push, 0.0f};
            break;
        case ScrollMovement::Custom:
            local = {push * _customMovement.x, push * _customMovement.y, 0.0f};
            break;
        }
        const SceneObject& object = *Owner();
        // Momentum is kept in world space, so the local push is converted first. It is subtracted:
        // a positive wheel amount sends the content towards negative local axes.
        _momentum -= object.TransformPoint(local) - object.TransformPoint(Vector3::Zero());
        _scroll = SpringLerp(_scroll, 0.0f, 20.0f, delta);
        // Cut to exactly zero, because the condition above tests for that; a fading remainder
        // would keep the view moving.
        if (std::fabs(_scroll) < 0.0001f)
            _scroll = 0.0f;
        const Vector3 offset = SpringDampen(_momentum, _dampenStrength, delta);
        MoveAbsolute(offset);
        _moving = true;
        UIPanel* panel = Panel();
        if (_restrictWithinPanel && panel != nullptr && panel->HasClipRegion())
        {
            UICenterOnChild* center = _centerOnChild.Get();
            // An active centring component decides where the content rests, so the edge correction
            // stays out of its way.
            if (center == nullptr || !center->IsActiveAndEnabled())
                RestrictWithinBounds(false, CanMoveHorizontally(), CanMoveVertically());
        }
        onMomentumMove.Raise();
        return;
    }
    _momentum = {};
    _scroll = 0.0f;
    // _moving is set only by the momentum branch, so the stop is reported once per run and not
    // after a drag that left no momentum.
    if (_moving)
    {
        _moving = false;
        onStoppedMoving.Raise();
    }
}

void UIScrollView::OnDisable()
{
    // Clears the input state, so the view does not coast on when enabled again, and a late release
    // is ignored by Press.
    _pressed = false;
    _dragStarted = false;
    _momentum = {};
    _scroll = 0.0f;
}

void UIScrollView::ReadProperties(const engine::PropertyReader& read)
{
    read.Enum("movement", _movement,
              {{"Horizontal", ScrollMovement::Horizontal},
               {"Vertical", ScrollMovement::Vertical},
               {"Unrestricted", ScrollMovement::Unrestricted},
               {"Custom", ScrollMovement::Custom}});
    read.Vec2("customMovement", _customMovement);
    read.Enum("dragEffect", _dragEffect,
              {{"None", DragEffect::None},
               {"Momentum", DragEffect::Momentum},
               {"MomentumAndSpring", DragEffect::MomentumAndSpring}});
    read.Bool("restrictWithinPanel", _restrictWithinPanel);
    read.Bool("disableDragIfFits", _disableDragIfFits);
    read.Float("scrollWheelFactor", _scrollWheelFactor);
    read.Float("momentumAmount", _momentumAmount);
    read.Float("dampenStrength", _dampenStrength);
    ReadPivot(read, "contentPivot", _contentPivot);
}

} // namespace engine::ui
