#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <string>
#include <vector>

class PlayerIcon;
class RestrictionTimeLabel;
namespace engine
{
class TweenAlpha;
namespace ui
{
class UILabel;
}
} // namespace engine
namespace Varnholt::Model::Spectator
{
struct BattleActionSet;
}

// Which view the observer's frame shows.
VH_ENUM(CurrentPanelState, int32_t, NONE = 0, DEFAULT = 1, DETAIL = 2)

// The frame around the observer's two views, always shown: play time, players alive, the
// restriction countdown, the switch between the overview and the one-player view (at most once a
// second), the alive list, giving up and a short message strip. Children: "Label_PlayTime",
// "Label_Alive", "RestrictionTime" (RestrictionTimeLabel), "Btn_Toggle" with its "Label",
// "Btn_Alive", "Btn_GiveUp", "Btn_Chat", "MessageBox" (a fade) with its "Label", "Fade"; the
// popup "Panel_PopUp" beside it under the same parent. Main thread only.
class SpectateCommonUI : public Ingame_Panel<SpectateCommonUI>
{
public:
    static constexpr int32_t kCamp = 23;

    [[nodiscard]] CurrentPanelState State() const { return state; }
    void OnClickToggle();
    void UpdateAll();
    void ReceiveMessageAll(const Varnholt::Model::Spectator::BattleActionSet& set);
    // Minutes and seconds of the match time ("mm : ss "), the minutes within the hour.
    void UpdateTime(double matchMilliseconds);
    static std::string PlayTimeText(double matchMilliseconds);
    void OnClickAlive();
    void OnClickChat() {}
    void ShowMessageBox(const std::string& message);
    void OnClickGiveUp();
    // Ends the watching: the session goes first (no replay runs on), then the room is left. Static:
    // the exit's answer may come after the screen is gone; the back key ends it the same way.
    static void ExitRoom();

    [[nodiscard]] RestrictionTimeLabel* p_restrictionTimeLabel() const { return restrictionTimeLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_playTimeLabel() const { return playTimeLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_aliveLabel() const { return aliveLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_messageLabel() const { return messageLabel.Get(); }
    [[nodiscard]] int32_t p_exitsSent() const { return _exitsSent; }

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnInit() override;
    void Update() override;

private:
    CurrentPanelState state = CurrentPanelState::NONE;
    engine::Ref<RestrictionTimeLabel> restrictionTimeLabel;
    engine::Ref<engine::ui::UILabel> aliveLabel;
    engine::Ref<engine::ui::UILabel> playTimeLabel;
    engine::Ref<engine::ui::UILabel> toggleButtonLabel;
    engine::Ref<engine::TweenAlpha> messageBox;
    engine::Ref<engine::ui::UILabel> messageLabel;
    engine::Ref<engine::TweenAlpha> fade;
    float _okToggleTime = 0.0f;
    int32_t _exitsSent = 0;
    std::vector<engine::Subscription> _subscriptions;
};

// The one-player view's row of player faces: one slot per possible player, filled in the players'
// order. Children: its PlayerIcon objects, in order.
class AllPlayerUI : public engine::Component
{
public:
    void Init();
    [[nodiscard]] const std::vector<engine::Ref<PlayerIcon>>& p_playerIcons() const { return playerIcons; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<PlayerIcon>> playerIcons;
};
