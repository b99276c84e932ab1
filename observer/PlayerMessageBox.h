#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"

#include <memory>
#include <string>

class TessImageRenderer;
namespace engine
{
class Asset;
class TweenAlpha;
namespace ui
{
class UILabel;
class UIProgressBar;
} // namespace ui
} // namespace engine

// The colours of the message box's bar.
struct MessageBoxBarColorExtension
{
    static constexpr const char* HEX_ORANGE = "#D45300";
    static constexpr const char* HEX_GREEN = "#668730";
    static constexpr const char* HEX_BLUE = "#176a50";

    // White for NONE and any value without a colour.
    [[nodiscard]] static engine::Color color(MessageBoxBarColor barColor);
};

// The short box over the watched figure: an icon (a TessImageRenderer at "Icon": a sprite or a
// texture), a text ("Label") and a bar ("Bar") that fills over the box's time. Shown for its
// duration, then 0.15 s more, then faded out by the alpha tween on its object (forward shows,
// reverse hides). Timed on the scaled frame time; main thread only.
class PlayerMessageBox : public engine::Component
{
public:
    static constexpr float PROGRESS_LABEL_POSITION_Y = 6.0f;
    static constexpr int DEPTH = 200;
    static constexpr int ITEM_ICON_WIDTH = 256;
    static constexpr int ITEM_ICON_HEIGHT = 142;
    static constexpr int ICON_RATIO_SIZE = 40;
    static constexpr float DEFAULT_DURATION = 1.45f;

    // The plain box for DEFAULT_DURATION.
    void Show(const std::string& text, const std::shared_ptr<const engine::Asset>& image);
    // The box with a bar of `barColor` filling over `duration`.
    void Show(const std::string& text, const std::shared_ptr<const engine::Asset>& image,
              MessageBoxBarColor barColor, float duration);
    void Close();

    [[nodiscard]] bool p_isOpened() const { return isOpened; }
    [[nodiscard]] bool p_isTiming() const { return flag; }
    [[nodiscard]] MessageBoxBarColor p_currentColor() const { return currentColor; }
    [[nodiscard]] std::string p_text() const;
    [[nodiscard]] TessImageRenderer* p_iconRenderer() const { return iconRenderer.Get(); }
    [[nodiscard]] engine::ui::UIProgressBar* p_bar() const { return bar.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_label() const { return label.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Set(const std::string& text, const std::shared_ptr<const engine::Asset>& image, float duration);
    void SetImage(const std::shared_ptr<const engine::Asset>& image);
    void Open();
    void Closing();
    void ShowBar(bool shown);

    MessageBoxBarColor currentColor = MessageBoxBarColor::NONE;
    engine::Ref<TessImageRenderer> iconRenderer;
    engine::Ref<engine::ui::UIProgressBar> bar;
    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::TweenAlpha> fade;
    bool isOpened = false;
    float tick = 0.0f;
    float duration = 0.0f;
    float delay = 0.15f;
    bool flag = false;
    bool _barShown = false;
};
