#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"

namespace engine
{
class TweenAlpha;
}

// The match's loading overlay: a spinner over a full-screen shade, shown while the match client
// blocks input and while the result screen waits. It opens through open (never as a popup), so
// it opens after the end of the game too. Bound children: "BackShade" and "Spinner" (whose alpha
// tween pulses the spinner). Main thread only.
class IngameLoading : public Ingame_Panel<IngameLoading>
{
public:
    // Show and hide the shade and the spinner.
    void activeOn();
    void activeOff();

    [[nodiscard]] engine::SceneObject* p_backShade() const { return backShade.Get(); }
    [[nodiscard]] engine::SceneObject* p_spinner() const { return spinner.Get(); }
    [[nodiscard]] engine::TweenAlpha* p_spinnerTween() const { return spinnerTween.Get(); }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Ref<engine::SceneObject> backShade;
    engine::Ref<engine::SceneObject> spinner;
    engine::Ref<engine::TweenAlpha> spinnerTween;
};
