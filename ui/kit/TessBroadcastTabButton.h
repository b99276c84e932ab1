#pragma once

#include "engine/ui/Color.h"
#include "ui/kit/TessTabButton.h"

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// A broadcast screen's tab: label size and outline, button and first-decoration colours change
// with the selection. Its sprites are sorted by their ButtonProperty: optionText FIRST_DECO and
// SECOND_DECO to the decoration lists, no property to the button list.
class TessBroadcastTabButton : public TessTabButton
{
public:
    static constexpr const char* FIRST_DECO = "First";
    static constexpr const char* SECOND_DECO = "Second";

    TessBroadcastTabButton() = default;
    TessBroadcastTabButton(const TessBroadcastTabButton& other);
    std::unique_ptr<engine::Component> Clone() const override;

    int ACTIVE_FONT_SIZE = 27;
    int DEACTIVE_FONT_SIZE = 27;
    engine::Color ACTIVE_BUTTON_COLOR = engine::Color::FromRgba32({57, 151, 224, 255});
    engine::Color DEACTIVE_BUTTON_COLOR = engine::Color::FromRgba32({100, 100, 100, 255});
    engine::Color ACTIVE_FIRST_DECO_COLOR = engine::Color::FromRgba32({129, 197, 245, 255});
    engine::Color DEACTIVE_FIRST_DECO_COLOR = engine::Color::FromRgba32({210, 222, 233, 255});
    engine::Color ACTIVE_SECOND_DECO_COLOR = engine::Color::FromRgba32({3, 8, 12, 255});
    engine::Color ACTIVE_EFFECT_COLOR = engine::Color::FromRgba32({9, 83, 140, 255});
    engine::Color DEACTIVE_EFFECT_COLOR = engine::Color::FromRgba32({0, 0, 0, 255});
    float ACTIVE_OUTLINE8 = 1.5f;
    float DEACTIVE_OUTLINE8 = 1.0f;

    engine::Ref<engine::ui::UILabel> label;
    std::vector<engine::Ref<engine::ui::UISprite>> buttonList;
    std::vector<engine::Ref<engine::ui::UISprite>> firstDecoList;
    // Collected, never coloured.
    std::vector<engine::Ref<engine::ui::UISprite>> secondDecoList;

    void SetFontSize(int active, int deactive);
    void SetButtonColor(const engine::Color& active, const engine::Color& deactive);
    void SetFirstColor(const engine::Color& active, const engine::Color& deactive);
    // The label's effect colours.
    void SetLabelColor(const engine::Color& active, const engine::Color& deactive);

protected:
    void Awake() override;
    void OnEnable() override;
    void SelectEvent() override;
    void DeselectEvent() override;

private:
    void ChangeColor(const engine::Color& buttonColor, const engine::Color& decoColor);
};
