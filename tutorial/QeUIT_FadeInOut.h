#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>

namespace engine::ui
{
class UIPanel;
}

// The tutorial's own fade: one panel faded in or out over a time after a delay, then an action.
// A newer fade does not stop an older one: each reads the stored time, direction and action once
// its delay has passed, so the action that runs is the one stored last. On "UIT_FadeInOut".
class QeUIT_FadeInOut : public engine::Component
{
public:
    using Callback = std::function<void()>;

    void FadeIn(float delayTime, float playTime, Callback nextEvent)
    {
        SetUI(true, delayTime, playTime, std::move(nextEvent));
    }
    void FadeOut(float delayTime, float playTime, Callback nextEvent)
    {
        SetUI(false, delayTime, playTime, std::move(nextEvent));
    }
    void SetUI(bool isFadeIn, float delayTime, float playTime, Callback nextEvent);

    engine::ui::UIPanel* Panel() const { return _panel.Get(); }
    float Alpha() const;

    void Awake() override;

private:
    engine::Routine Play(bool isFadeIn);

    engine::Ref<engine::ui::UIPanel> _panel;
    float _delayTime = 0.0f;
    float _playTime = 0.0f;
    bool _isFadeIn = true;
    Callback _event;
    // Timed fades that have passed their delay, to tell a running one that a later one took over.
    int _fadesStarted = 0;
};
