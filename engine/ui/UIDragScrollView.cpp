/*
 * Passes pointer events on to a scroll view that is active and enabled, and drops them otherwise.
 * ScrollView() supplies the target for all three handlers, searching from the object when _view is
 * empty and keeping what it finds.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/ui/UIScrollView.h"

namespace engine::ui
{

UIScrollView* UIDragScrollView::ScrollView() const
{
    if (_view.Get() == nullptr && Owner() != nullptr)
        _view = Ref<UIScrollView>(Owner()->GetComponentInParent<UIScrollView>(true));
    return _view.Get();
}

void UIDragScrollView::SetScrollView(UIScrollView* view)
{
    _view = Ref<UIScrollView>(view);
}

void UIDragScrollView::OnPress(bool pressed)
{
    UIScrollView* view = ScrollView();
    if (view == nullptr || !view->IsActiveAndEnabled())
        return;
    // A release goes through only after a forwarded press, so a press made while the view was
    // disabled does not reach it later as a lone release.
    if (!pressed && !_pressed)
        return;
    _pressed = pressed;
    view->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta)
{
    if (UIScrollView* view = ScrollView(); view != nullptr && view->IsActiveAndEnabled())
        view->Drag(delta);
}

void UIDragScrollView::OnScroll(float delta)
{
    if (UIScrollView* view = ScrollView(); view != nullptr && view->IsActiveAndEnabled())
        view->Scroll(delta);
}

} // namespace engine::ui
