#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIEventHandler.h"

namespace engine::ui
{

class UIScrollView;

// Forwards the presses, drags and wheel turns of its object (a row, a backdrop) to a scroll
// view: the one set, else the nearest among the object's parents (looked up again when that
// one is gone).
class UIDragScrollView : public Component, public IUIEventHandler
{
public:
    UIDragScrollView() = default;
    UIDragScrollView(const UIDragScrollView& other) = default;

    UIScrollView* ScrollView() const;
    void SetScrollView(UIScrollView* view);

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIDragScrollView>(*this); }

private:
    mutable Ref<UIScrollView> _view;
    bool _pressed = false;
};

} // namespace engine::ui
