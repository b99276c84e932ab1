#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIEventHandler.h"

#include <functional>

namespace engine::ui
{

class UIScrollView;

// Springs the scroll view above so that the child of its object nearest the panel's centre
// comes to the centre: when enabled, when a drag of the view ends, and on CenterOn. Main thread.
class UICenterOnChild : public Component
{
public:
    UICenterOnChild() = default;
    UICenterOnChild(const UICenterOnChild& other) = default;

    float springStrength = 8.0f;
    // Called when the spring has arrived.
    std::function<void()> onFinished;
    // Called with the object centred on (null when nothing could be centred).
    std::function<void(SceneObject*)> onCenter;

    SceneObject* CenteredObject() const { return _centered.Get(); }
    UIScrollView* ScrollView() const;

    // Centres the active child nearest the panel's centre.
    void Recenter();
    // Centres the given object (a child or any object under the view).
    void CenterOn(SceneObject* target);

    // Reads "springStrength".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UICenterOnChild>(*this); }

protected:
    void OnEnable() override;

private:
    void CenterOn(SceneObject* target, const Vector3& panelCenter);
    bool PanelCenter(Vector3& out) const;

    mutable Ref<UIScrollView> _scroll;
    Ref<SceneObject> _centered;
};

// Centres its object in the nearest UICenterOnChild above when clicked.
class UICenterOnClick : public Component, public IUIEventHandler
{
public:
    UICenterOnClick() = default;
    UICenterOnClick(const UICenterOnClick& other) = default;
    void OnClick() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UICenterOnClick>(*this); }
};

} // namespace engine::ui
