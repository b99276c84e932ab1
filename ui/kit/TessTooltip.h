#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UILabel.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::ui
{
class UISprite;
}

// A text box a widget shows beside itself. Clicking the widget (it needs a collider) opens the
// box where the click hit and clicking again closes it; a box opened so closes by itself in
// the first frame in which another object (or nothing) is selected. Show opens it at the
// widget's own position until Hide. The box (a sliced "Ingame_Common_Box" sprite of the common
// atlas, named "ToolTip") and its label ("text") are made on first use, as children of the
// widget's object. Main thread only.
class TessTooltip : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    enum class OpenType
    {
        OnClick = 0, // opened by a click; closes when the selection moves
        Show = 1,    // opened from code; stays
    };

    static constexpr std::string_view BACKGROUND_SPRITE_NAME = "Ingame_Common_Box";
    static constexpr engine::Vector2 LABEL_OFFSET{0.5f, 0.5f};
    static constexpr bool TOOLTIP_HAVE_COLLIDER = false;

    TessTooltip() = default;
    TessTooltip(const TessTooltip& other) = default;

    // Loads the common atlas (once for all tooltips) and makes the box and the label when
    // missing; a box made here starts hidden. Run before every show and click.
    void Init();
    // Opens the box at the tooltip object's own position; it stays until Hide.
    void Show();
    void Hide();
    // A click on the owning widget: closes an open box; otherwise opens it where the click hit,
    // unless the text is empty.
    void OnClick() override;
    // A fixed depth for the box (the label goes one above); laid out again while open.
    void SetDepth(int value);

    engine::Vector2 Size() const { return size; }
    // Stores the size; laid out again while open.
    void Size(engine::Vector2 value);
    const std::string& Text() const { return text; }
    // Stores the text (nothing is built while closed); laid out again while open.
    void Text(std::string value);

    engine::ui::UILabel* uiLabel() const { return _uiLabel.Get(); }
    engine::ui::UISprite* uiSprite() const { return _uiSprite.Get(); }

    OpenType openType = OpenType::OnClick;
    std::optional<int> depth;
    engine::ui::Pivot pivot = engine::ui::Pivot::TopLeft;
    bool isOpen = false;
    engine::Vector3 opendPosition;
    engine::Vector2 size{100.0f, 60.0f};
    engine::Vector2 padding{20.0f, 20.0f};
    engine::Color panelColor{0.0f, 0.0f, 0.0f, 1.0f};
    float panelAlpha = 0.8f;
    bool autoSize = false;
    int fontSize = 20;
    engine::Color fontColor = engine::Color::White();
    engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Automatic;
    int spacingX = 0;
    int spacingY = 0;
    bool localization = false;
    std::string text = "tooltip";
    int limitWidth = 0;

    // Forgets the common atlas (tests, between cases).
    static void ResetForTests();

    // Reads "openType" ("OnClick" | "Show"), "depth", "pivot", "size", "padding", "panelColor",
    // "panelAlpha", "autoSize", "fontSize", "fontColor", "alignment", "spacingX", "spacingY",
    // "localization", "text" and "limitWidth".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TessTooltip>(*this); }
    // A copy shows the copied box and label.
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    // Sizes and places the box and the label for the current values.
    void Layout();
    bool BoxShown() const;
    void SetBoxShown(bool shown);
    // Where the current pointer's ray meets the plane of the tooltip's object, in world space.
    engine::Vector3 ClickedPoint() const;

    engine::Ref<engine::ui::UILabel> _uiLabel;
    engine::Ref<engine::ui::UISprite> _uiSprite;
};
