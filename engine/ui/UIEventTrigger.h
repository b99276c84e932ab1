#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEventHandler.h"

namespace engine::ui
{

// Listener lists for the events of one object, for code that wires callbacks instead of deriving
// a component. Get(object) finds or adds one. Main thread only.
class UIEventTrigger : public Component, public IUIEventHandler
{
public:
    UIEventTrigger() = default;
    // A copy has no listeners (they belong to the original's users).
    UIEventTrigger(const UIEventTrigger& other) = default;

    // The object's trigger, added when missing; null for a null object.
    static UIEventTrigger* Get(SceneObject* object);

    EventList<> onClick;
    EventList<> onDoubleClick;
    EventList<> onPress;   // pointer down
    EventList<> onRelease; // pointer up
    EventList<bool> onHover;
    EventList<bool> onSelect;
    EventList<> onDragStart;
    EventList<Vector2> onDrag;
    EventList<> onDragEnd;
    EventList<SceneObject*> onDrop;
    EventList<float> onScroll;

    void OnClick() override { onClick.Raise(); }
    void OnDoubleClick() override { onDoubleClick.Raise(); }
    void OnPress(bool pressed) override { pressed ? onPress.Raise() : onRelease.Raise(); }
    void OnHover(bool over) override { onHover.Raise(over); }
    void OnSelect(bool selected) override { onSelect.Raise(selected); }
    void OnDragStart() override { onDragStart.Raise(); }
    void OnDrag(Vector2 delta) override { onDrag.Raise(delta); }
    void OnDragEnd() override { onDragEnd.Raise(); }
    void OnDrop(SceneObject* dragged) override { onDrop.Raise(dragged); }
    void OnScroll(float delta) override { onScroll.Raise(delta); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIEventTrigger>(*this); }
};

} // namespace engine::ui
