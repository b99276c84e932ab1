#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
}

// The match's text alert: one message at a given spot, over a blocking shade when asked, with one
// optional button, either for a fixed time or as a whole-second countdown that turns red for its
// last seconds. It opens through open (no backdrop), after the end of the game too. A new show
// replaces the alert on screen: its waits are stopped, so a pending callback of the replaced one
// never runs. Bound children: "BackShade", "Label_Desc", "Button" and "Button/Label_Button".
// Main thread only.
class PanelTextAlert : public Ingame_Panel<PanelTextAlert>
{
public:
    // From this count down the number is red.
    static constexpr int32_t kRedBelow = 5;
    // How long the last number stays before the countdown closes.
    static constexpr float kLastNumberSeconds = 0.5f;

    // `desc` at `position` for `duration` seconds, then `callback` (when set) and close; with a
    // duration of 0 or less the alert stays until it is replaced or closed.
    void ShowTextAlert(std::string desc, float duration, bool isBlock, engine::Vector2 position,
                       std::function<void()> callback);
    // As ShowTextAlert with a button that runs `buttonCallback` (and does not close); at the end
    // of the duration `buttonCallback` runs as if pressed and the alert closes. Without a callback
    // the button is hidden.
    void ShowTextAlertButton(std::string desc, float duration, bool isBlock, engine::Vector2 position,
                             std::function<void()> buttonCallback, std::string buttonDesc);
    // "desc n초" counted down from `count` every `countingPerDuration` seconds, red below 5;
    // 0.5 s after 0 appeared `callback` runs (when set) and the alert closes. The countdown never
    // runs the button's callback.
    void ShowTextCounting(std::string desc, int32_t count, float countingPerDuration, bool isBlock,
                          std::function<void()> callback, engine::Vector2 position,
                          std::function<void()> buttonCallback, std::string buttonDesc);

    // Show and hide the shade (when the alert blocks) and the message.
    void activeOn();
    void activeOff();

    // The message's text as written ("" without a label).
    [[nodiscard]] std::string p_text() const;
    [[nodiscard]] engine::ui::UILabel* p_desc() const { return desc.Get(); }
    [[nodiscard]] engine::SceneObject* p_backShade() const { return backShade.Get(); }
    [[nodiscard]] engine::SceneObject* p_button() const { return button.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_buttonDesc() const { return buttonDesc.Get(); }
    // The button's press.
    void OnClickButton();

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Present(std::string text, bool isBlock, engine::Vector2 position);
    void SetButton(std::function<void()> buttonCallback, std::string text);
    // `show` is the show the routine belongs to: a later show (or a close by hand) supersedes it.
    engine::Routine CloseAfter(float duration, std::function<void()> callback, uint32_t show);
    engine::Routine Counting(std::string text, int32_t count, float countingPerDuration,
                             std::function<void()> callback, uint32_t show);
    void Finish(std::function<void()> callback, uint32_t show);

    engine::Ref<engine::SceneObject> backShade;
    engine::Ref<engine::ui::UILabel> desc;
    engine::Ref<engine::SceneObject> button;
    engine::Ref<engine::ui::UILabel> buttonDesc;
    std::function<void()> _buttonCallback;
    engine::Subscription _buttonClick;
    bool _isBlock = false;
    uint32_t _show = 0;
};
