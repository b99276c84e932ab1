#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Pivot.h"

namespace engine::ui
{

class UIPanel;
class UICenterOnChild;

enum class ScrollMovement
{
    Horizontal,
    Vertical,
    Unrestricted,
    Custom, // along CustomMovement
};

enum class DragEffect
{
    None,              // follows the pointer, restricted at once
    Momentum,          // keeps moving after release, restricted at once
    MomentumAndSpring, // keeps moving and springs back into the panel
};

// Scrolls the content of the panel on the same object: the object moves and the panel's clip
// offset moves the other way, so the visible region stays on screen. The content is every
// widget below the object (its bounds in the panel's space). Drags arrive from
// UIDragScrollView components on the content (screen-pixel deltas, turned into UI units by the
// UI camera that shows the object); momentum, the wheel and the spring back run in LateUpdate
// on unscaled frame time. Main thread only.
class UIScrollView : public Component
{
public:
    UIScrollView() = default;
    UIScrollView(const UIScrollView& other) = default;

    ScrollMovement Movement() const { return _movement; }
    void SetMovement(ScrollMovement movement) { _movement = movement; }
    Vector2 CustomMovement() const { return _customMovement; }
    void SetCustomMovement(Vector2 movement) { _customMovement = movement; }
    DragEffect GetDragEffect() const { return _dragEffect; }
    void SetDragEffect(DragEffect effect) { _dragEffect = effect; }
    bool RestrictWithinPanel() const { return _restrictWithinPanel; }
    void SetRestrictWithinPanel(bool restrict) { _restrictWithinPanel = restrict; }
    // When true, content that fits the panel cannot be dragged.
    bool DisableDragIfFits() const { return _disableDragIfFits; }
    void SetDisableDragIfFits(bool disable) { _disableDragIfFits = disable; }
    float ScrollWheelFactor() const { return _scrollWheelFactor; }
    void SetScrollWheelFactor(float factor) { _scrollWheelFactor = factor; }
    float MomentumAmount() const { return _momentumAmount; }
    void SetMomentumAmount(float amount) { _momentumAmount = amount; }
    float DampenStrength() const { return _dampenStrength; }
    void SetDampenStrength(float strength) { _dampenStrength = strength; }
    // Where the content rests after ResetPosition (TopLeft: its top-left at the panel's).
    Pivot ContentPivot() const { return _contentPivot; }
    void SetContentPivot(Pivot pivot) { _contentPivot = pivot; }

    UIPanel* Panel() const;
    bool CanMoveHorizontally() const;
    bool CanMoveVertically() const;
    // The content is larger than the clip region along a movable axis.
    bool ShouldMoveHorizontally() const;
    bool ShouldMoveVertically() const;
    // The content's bounds in the panel's local space.
    Rect Bounds() const;
    // Kept for callers that change the content: bounds are measured when asked.
    void InvalidateBounds() {}

    // Brings the content back inside the panel along the allowed axes: at once when `instant`
    // or without a spring drag effect, else with a spring. False when it is inside already.
    bool RestrictWithinBounds(bool instant);
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    // Stops a running spring.
    void DisableSpring();
    // Moves the content by a local offset (the object moves, the clip offset follows).
    void MoveRelative(const Vector3& relative);
    // Moves the content by a world-space offset.
    void MoveAbsolute(const Vector3& absolute);
    // Shows the content at a relative place: x 0 its left end, 1 its right end; y 0 its top,
    // 1 its bottom (along movable axes only). Nothing when the content has no size.
    void SetDragAmount(float x, float y, bool updateScrollbars = false);
    // The content at its rest place for the content pivot.
    void ResetPosition();
    // Called by whoever changes the content (a row added, a text revealed); derived views replace
    // it to place the content anew. Moving the content (drags, the wheel, momentum, MoveRelative)
    // does not call it, so a view that pins its content still lets the player scroll.
    virtual void UpdatePosition();

    // While true, UpdatePosition calls are ignored (for derived views re-entering it).
    bool IgnoreCallbacks() const { return _ignoreCallbacks; }
    void SetIgnoreCallbacks(bool ignore) { _ignoreCallbacks = ignore; }

    // ---- Input (from UIDragScrollView) ----

    void Press(bool pressed);
    // A drag of the pressing pointer, in screen pixels.
    void Drag(Vector2 screenDelta);
    // A turn of the wheel.
    void Scroll(float delta);
    bool IsPressed() const { return _pressed; }
    bool IsDragging() const { return _pressed && _dragStarted; }
    const Vector3& CurrentMomentum() const { return _momentum; }
    void SetCurrentMomentum(const Vector3& momentum) { _momentum = momentum; }

    UICenterOnChild* CenterOnChild() const { return _centerOnChild.Get(); }
    void SetCenterOnChild(UICenterOnChild* center);

    EventList<> onDragStarted;
    EventList<> onDragFinished;
    EventList<> onMomentumMove;
    EventList<> onStoppedMoving;

    // Reads "movement", "customMovement", "dragEffect", "restrictWithinPanel",
    // "disableDragIfFits", "scrollWheelFactor", "momentumAmount", "dampenStrength",
    // "contentPivot".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIScrollView>(*this); }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Vector3 AxisFiltered(const Vector3& worldOffset) const;

    ScrollMovement _movement = ScrollMovement::Horizontal;
    Vector2 _customMovement{1.0f, 0.0f};
    DragEffect _dragEffect = DragEffect::MomentumAndSpring;
    bool _restrictWithinPanel = true;
    bool _disableDragIfFits = false;
    float _scrollWheelFactor = 0.25f;
    float _momentumAmount = 35.0f;
    float _dampenStrength = 9.0f;
    Pivot _contentPivot = Pivot::TopLeft;
    bool _ignoreCallbacks = false;

    bool _pressed = false;
    bool _dragStarted = false;
    bool _moving = false;
    Vector3 _momentum;
    float _scroll = 0.0f;
    Ref<UICenterOnChild> _centerOnChild;
    // Bounds() as last measured, and the content version and state in the hierarchy of the
    // object it was measured at; the view's own moves leave it (see
    // SceneObject::SubtreeContentVersion). A copy measures anew.
    struct KeptBounds
    {
        Rect bounds;
        uint64_t content = 0;
        bool active = false;
        bool valid = false;

        KeptBounds() = default;
        KeptBounds(const KeptBounds&) {}
        KeptBounds& operator=(const KeptBounds&)
        {
            valid = false;
            return *this;
        }
    };
    mutable KeptBounds _keptBounds;
};

} // namespace engine::ui
