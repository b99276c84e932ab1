#pragma once

#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>
#include <string>

// The skill casting bar: fills over the casting time on game time, then closes and runs its end
// callback once. Stopped early (Hide) it never runs the callback. A cast-effect hook pair (start
// and end, per skill id) may be installed by the match presentation; the end of the effect can
// be made to wait for a release (SetEndDelay) until the panel's fade-out is over. Main thread only.
class PanelSkillCasting : public Ingame_Panel<PanelSkillCasting>
{
public:
    using EffectHook = std::function<void(int32_t skillId)>;

    // How long the panel fades out after closing; a held effect end not released by then is dropped.
    static constexpr float kFadeOutSeconds = 0.1f;
    // How often a held effect end looks for its release.
    static constexpr float kEndDelayPoll = 0.02f;

    // Starts (or restarts from 0) a cast of `duration` seconds. With `isActiveDelayCall` the end of
    // the cast effect waits for SetEndDelay(true).
    void StartProgress(int32_t skillId, float duration, std::string icon, std::string text,
                       std::function<void()> endCallback, bool isActiveDelayCall);
    // Stops the cast without its callback: a fight view that runs is ended, a field cast goes
    // back to idle, the HUD's action buttons are switched off.
    void Hide();
    // Releases (true) the held end of the cast effect.
    void SetEndDelay(bool isActiveDelay) { _endDelay = isActiveDelay; }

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
    void Update() override;

private:
    void Complete();
    engine::Routine EndEffectAfterRelease();

    std::function<void()> _endCallback;
    float _duration = 0.0f;
    float _progressValue = 0.0f;
    float _progress = 0.0f;
    bool _isEnable = false;
    int32_t _skillId = 0;
    bool _isActiveDelayEffect = false;
    bool _endDelay = false;
    std::string _icon;
    std::string _text;
    engine::Routine _endEffectWait;
};
