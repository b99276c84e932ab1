#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"

namespace engine::ui
{
class UIPanel;
class UIWidget;
} // namespace engine::ui

// The match intro: the view is covered by the closed door (DoorAnimationManager, beside the intro
// under the screen) and a dark shade (child "Shade") until the match starts. From the lobby it
// shows the idle door, plays its sounds, waits 0.6 s and fades the shade away (0.01 of alpha a
// frame), then writes on the door that the others are awaited and asks the server through the HUD
// whether the match runs (Ingame_Basic.ReadyGame). A rejoin asks at once instead; without a match
// socket outside a tutorial it asks nothing and waits for the HUD's start. The HUD's start clears
// it: the door opens, and a match entered from the lobby gets its start announcement, line and
// watch-word shout. IsPlaying while the sound-and-fade runs; IsEnd once cleared. Main thread only.
class IntroEffect : public Ingame_Panel<IntroEffect>
{
public:
    static constexpr float kFadeOutDelay = 0.6f;
    static constexpr float kShadeStep = 0.01f;
    // The starting area, and who gets no starting-weapon tooltip there.
    static constexpr int32_t kStartArea = 23;
    static constexpr int32_t kNoTooltipCharacterClass = 44;

    [[nodiscard]] bool IsEnd() const { return _ended; }
    [[nodiscard]] bool IsPlaying() const { return _playing; }

    // The server has not started the match: the sound-and-fade runs again from its start.
    void WaitOtherPlayers();
    // Ends the intro at once. `fromTitle`: the match was entered by a rejoin, so no start
    // announcement, start line or watch-word shout.
    void Clear(bool fromTitle);

    // The reply of the ready request on a rejoin: the match has started or not.
    void OnReady(bool wasStarted);

    // Told to wait for the others since the last clear.
    [[nodiscard]] bool p_waiting() const { return _waiting; }
    // Cleared by a rejoin (no announcement).
    [[nodiscard]] bool p_clearedImmediately() const { return _clearedImmediately; }
    [[nodiscard]] float p_shadeAlpha() const { return _shadeAlpha; }

protected:
    void _Awake() override;
    void OnInit() override;

private:
    engine::Routine FadeOut();
    engine::Routine FadeIn();
    void SetShadeAlpha(float alpha);
    void ShowPanel();
    void StopSequence();
    void ShowStartWeaponTooltip();

    bool _ended = false;
    bool _playing = false;
    bool _waiting = false;
    bool _clearedImmediately = false;
    float _shadeAlpha = 1.0f;
    engine::Ref<engine::ui::UIWidget> _shade;
    engine::Routine _fadeOut;
    engine::Routine _fadeIn;
};
