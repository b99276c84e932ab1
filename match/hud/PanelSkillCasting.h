#pragma once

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
class UIProgressBar;
class UISprite;
} // namespace engine::ui

// The skill casting bar: a popup that fills over the casting time on the match tick (game time)
// while it is open, then closes and runs its end callback once. Stopped early (Hide) it never runs
// the callback. While it shows, neither the backdrop's tap nor the back key dismisses it. A
// cast-effect hook trio (start, end, stop, per skill id) may be installed by the match
// presentation; the end of the effect can be made to wait for a release (SetEndDelay) until the
// panel's fade-out is over. Its children "ProgressBar", "Label" and "Icon" are optional. Main
// thread only.
class PanelSkillCasting : public Ingame_Panel<PanelSkillCasting>
{
public:
    using EffectHook = std::function<void(int32_t skillId)>;

    // How often a held effect end looks for its release.
    static constexpr float kEndDelayPoll = 0.02f;

    // Starts (or restarts from 0) a cast of `duration` seconds; a duration that is negative or not
    // a number counts as 0 (the cast ends on the next tick). With `isActiveDelayCall` the end of the
    // cast effect waits for SetEndDelay(true). A start during the previous cast's fade-out ends that
    // fade-out at once and opens the bar again, so the new cast runs and calls back.
    void StartProgress(int32_t skillId, float duration, std::string icon, std::string text,
                       std::function<void()> endCallback, bool isActiveDelayCall);
    // Stops the cast without its callback: a fight view that runs is ended, a field cast goes
    // back to idle, the HUD's action buttons are switched off.
    void Hide();
    // Releases (true) the held end of the cast effect.
    void SetEndDelay(bool isActiveDelay) { _endDelay = isActiveDelay; }

    // Advances the bar by one tick of game time; the match tick calls it while the panel is open.
    void Progress(float tick);

    // One slot each (assigned, not added).
    EffectHook OnPlayEffectStart;
    EffectHook OnPlayEffectEnd;
    EffectHook OnStopEffect;

    [[nodiscard]] bool isEnable() const { return _isEnable; }
    // Fill of the bar, 0 to 1.
    [[nodiscard]] float p_progress() const { return _progress; }
    [[nodiscard]] float p_duration() const { return _duration; }
    [[nodiscard]] const std::string& p_text() const { return _text; }
    [[nodiscard]] const std::string& p_icon() const { return _icon; }
    [[nodiscard]] int32_t p_skillId() const { return _skillId; }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnClosed() override;

private:
    void Complete();
    void SetFill(float fill);
    void StopWaiting();
    engine::Routine EndEffectAfterRelease();

    engine::Ref<engine::ui::UIProgressBar> progressBar;
    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::ui::UISprite> icon;

    std::function<void()> _endCallback;
    float _duration = 0.0f;
    float _progressValue = 0.0f;
    float _progress = 0.0f;
    bool _isEnable = false;
    int32_t _skillId = 0;
    bool _isActiveDelayEffect = false;
    bool _endDelay = false;
    // close() has run and its fade-out has not ended yet.
    bool _fadingOut = false;
    std::string _icon;
    std::string _text;
    engine::Routine _endEffectWait;
    engine::Subscription _tick;
};
