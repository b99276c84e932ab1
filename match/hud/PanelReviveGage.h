#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class TextureAsset;
namespace ui
{
class UILabel;
class UIProgressBar;
class UITexture;
} // namespace ui
} // namespace engine

// The revive gauge of team play: a popup that fills over the revive time on game time with a
// whole-second countdown after its text ("부활중...3"), then closes and runs its end callback
// once. While it shows, neither the backdrop's tap nor the back key dismisses it. Children, all
// optional: "ProgressBar", "Label", "Icon". Main thread only.
class PanelReviveGage : public Ingame_Panel<PanelReviveGage>
{
public:
    // Starts (or restarts from 0) the gauge; the picture may be null (the last one stays). A
    // duration that is negative or not a number counts as 0. A start during the previous gauge's
    // fade-out ends that fade-out at once, so the new gauge runs and calls back.
    void StartProgress(float duration, std::shared_ptr<engine::TextureAsset> texture, std::string text,
                       std::function<void()> endCallback);
    // Stops without the callback: the bar is left full and the picture cleared.
    void Hide();

    [[nodiscard]] bool isEnable() const { return _isEnable; }
    [[nodiscard]] float p_progress() const { return _progress; }
    [[nodiscard]] const std::string& p_label() const { return _label; }
    // How many times the label was written (it is rewritten only when the whole second changes).
    [[nodiscard]] int32_t p_labelWrites() const { return _labelWrites; }
    [[nodiscard]] const std::shared_ptr<engine::TextureAsset>& p_texture() const { return _texture; }

protected:
    void _Awake() override;
    void OnOpen() override { _fadingOut = false; }
    void OnClose() override { _fadingOut = true; }
    void OnClosed() override { _fadingOut = false; }
    void Update() override;

private:
    void WriteCountdown(float remaining);
    void SetLabel(std::string text);
    void SetFill(float fill);
    void ShowTexture();

    engine::Ref<engine::ui::UIProgressBar> progressBar;
    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::ui::UITexture> icon;

    std::function<void()> _endCallback;
    std::shared_ptr<engine::TextureAsset> _texture;
    float _duration = 0.0f;
    float _progressValue = 0.0f;
    float _progress = 0.0f;
    bool _isEnable = false;
    bool _fadingOut = false;
    int32_t curreuntRemainTime = -1;
    std::string baseText;
    std::string _label;
    int32_t _labelWrites = 0;
};
