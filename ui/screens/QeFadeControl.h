#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>

namespace engine::ui
{
class UIPanel;
class UIWidget;
} // namespace engine::ui

// Fades the widget and the panel of its own object (whichever exist) in or out over a time on
// the engine's frame clock. Fades are not cancelled: a second fade started while one runs lets
// both run, each running its own next event when its own value reaches its end. A fade stops
// with the object (deactivated or destroyed) and its next event then never runs.
class QeFadeControl : public engine::Component
{
public:
    static constexpr float FADE_TIME = 0.3f;

    // From alpha 0 up to 1 (the count may pass 1 by a part of its last step; the alpha shown
    // stops at 1), then nextEvent.
    void FadeIn(std::function<void()> nextEvent = {}, float time = FADE_TIME);
    // From alpha 1 down to 0, then nextEvent.
    void FadeOut(std::function<void()> nextEvent = {}, float time = FADE_TIME);
    void SetAlpha(float value);

protected:
    void Awake() override;

private:
    engine::Routine Fade(float from, float direction, float time, std::function<void()> nextEvent);
    void FindTargets();

    engine::Ref<engine::ui::UIWidget> _widget;
    engine::Ref<engine::ui::UIPanel> _panel;
};
