#pragma once

#include "ui/kit/TessTabButton.h"

#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// A big popup's tab: its sprite shows BUTTON_SELECT or BUTTON_NORMAL.
class TessBigPopupTabButton : public TessTabButton
{
public:
    static constexpr const char* BUTTON_SELECT = "PopupTabButton_Select";
    static constexpr const char* BUTTON_NORMAL = "PopupTabButton_Normal";

    TessBigPopupTabButton() = default;
    TessBigPopupTabButton(const TessBigPopupTabButton& other);
    std::unique_ptr<engine::Component> Clone() const override;

    engine::Ref<engine::ui::UISprite> sprite;
    // The first label under the sprite, or none.
    engine::Ref<engine::ui::UILabel> label;

    // The label's text, when there is a label.
    void SetLabel(const std::string& text);

protected:
    void Awake() override;
    void SelectEvent() override;
    void DeselectEvent() override;
};
