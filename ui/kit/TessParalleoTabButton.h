#pragma once

#include "engine/ui/Color.h"
#include "ui/kit/TessTabButton.h"

#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// A parallel-view tab: the label's effect colour, the button and the decoration colours change
// with the selection. Sprites whose ButtonProperty has optionText DECO are decorations, all
// others buttons.
class TessParalleoTabButton : public TessTabButton
{
public:
    static constexpr const char* DECO = "deco";

    TessParalleoTabButton() = default;
    TessParalleoTabButton(const TessParalleoTabButton& other);
    std::unique_ptr<engine::Component> Clone() const override;

    engine::Color ACTIVE_BUTTON_COLOR = engine::Color::FromRgba32({69, 137, 189, 255});
    engine::Color DEACTIVE_BUTTON_COLOR = engine::Color::FromRgba32({100, 100, 100, 255});
    engine::Color ACTIVE_DECO_COLOR = engine::Color::FromRgba32({106, 172, 225, 255});
    engine::Color DEACTIVE_DECO_COLOR = engine::Color::FromRgba32({122, 128, 135, 255});
    engine::Color ACTIVE_LABEL_COLOR = engine::Color::FromRgba32({5, 62, 121, 255});

    engine::Ref<engine::ui::UILabel> label;
    std::vector<engine::Ref<engine::ui::UISprite>> buttonList;
    std::vector<engine::Ref<engine::ui::UISprite>> decoList;

    // The label's text, when there is a label.
    void SetLabel(const std::string& text);

protected:
    void Awake() override;
    void OnEnable() override;
    void SelectEvent() override;
    void DeselectEvent() override;

private:
    void ChangeColor(const engine::Color& buttonColor, const engine::Color& decoColor);
};
