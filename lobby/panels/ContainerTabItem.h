#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

class TessTweenButton;
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UIWidget;
} // namespace ui
} // namespace engine

// A tab of a tabbed list: its own widget, the label "Label" and the sprite "Sprite" below it,
// and a tween button on its object (added when it has none). Main thread only.
class ContainerTabItem : public engine::Component
{
public:
    engine::Ref<engine::ui::UIWidget> widget;
    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::ui::UISprite> sprite;
    engine::Ref<TessTweenButton> button;

    // The label's text, the sprite hidden.
    void setTab(const std::string& labelText);
    // The label's text and the sprite's name, the sprite shown.
    void setTab(const std::string& labelText, const std::string& spriteName);
    // Anchors the widget's top edge 1 unit above the parent's top and its bottom edge 1 unit
    // below the parent's bottom, and applies the anchors.
    ContainerTabItem* setParent(engine::SceneObject* parent);

protected:
    void Awake() override;
};
