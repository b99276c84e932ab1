#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"

namespace engine::ui
{
class UILabel;
class UIWidget;
} // namespace engine::ui

// The match intro: the view is covered by a dark shade (child "Shade") until the match starts.
// When the match scene starts it plays its sound, waits 0.6 s and fades the shade away (0.01 of
// alpha a frame), then shows that the others are awaited (child "Label_Door") and asks the server
// whether the match runs (Ingame_Basic.ReadyGame). A rejoin asks at once instead. The HUD's start
// clears it. IsPlaying while the sound-and-fade runs; IsEnd once cleared. Main thread only.
class IntroEffect : public Ingame_Panel<IntroEffect>
{
public:
    static constexpr float kFadeOutDelay = 0.6f;
    static constexpr float kShadeStep = 0.01f;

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
    void StopSequence();

    bool _ended = false;
    bool _playing = false;
    bool _waiting = false;
    bool _clearedImmediately = false;
    float _shadeAlpha = 1.0f;
    engine::Ref<engine::ui::UIWidget> _shade;
    engine::Ref<engine::ui::UILabel> _doorLabel;
    engine::Routine _fadeOut;
    engine::Routine _fadeIn;
};
