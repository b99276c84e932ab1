#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// A price line: a currency icon left of a price text, the pair centred on the component's
// object. The children "Icon" (sprite) and "Label" (label) are found on the first write; a
// missing one is logged and that half is left out. Every write lays the pair out again. Main
// thread only.
class PriceLabel : public engine::Component
{
public:
    // Room between the icon's right edge and the text's left edge, and the icon's width.
    static constexpr float ICON_GAP = 10.0f;
    static constexpr int ICON_WIDTH = 32;

    PriceLabel() = default;
    PriceLabel(const PriceLabel& other);

    void price(const std::string& text);
    // The icon takes the sprite's own size, then keeps its aspect ratio at ICON_WIDTH wide.
    void iconName(const std::string& spriteName);

    engine::ui::UISprite* Icon() const { return icon.Get(); }
    engine::ui::UILabel* Label() const { return label.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PriceLabel>(*this); }

private:
    void FindChildren();
    void Reposition();

    engine::Ref<engine::ui::UISprite> icon;
    engine::Ref<engine::ui::UILabel> label;
    bool _searched = false;
};
