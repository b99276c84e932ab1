#include "ui/kit/TypewriterScrollView.h"

void TypewriterScrollView::UpdatePosition()
{
    if (IgnoreCallbacks())
        return;
    SetIgnoreCallbacks(true);
    InvalidateBounds();
    const engine::Vector2 pivot = engine::ui::PivotOffset(ContentPivot());
    // Drag amounts run from the left and from the top, pivot offsets from the left and from the
    // bottom: a movable axis takes the opposite end, a fixed one the pivot's own end.
    const float x = CanMoveHorizontally() ? 1.0f - pivot.x : pivot.x;
    const float y = CanMoveVertically() ? pivot.y : 1.0f - pivot.y;
    SetDragAmount(x, y, false);
    SetIgnoreCallbacks(false);
}
