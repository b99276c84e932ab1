#include "tutorial/QeUIT_FadeInOut.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>

namespace
{
constexpr float kEndTolerance = 1e-4f;
}

void QeUIT_FadeInOut::Awake()
{
    _panel = GetComponentInChildren<engine::ui::UIPanel>(true);
}

float QeUIT_FadeInOut::Alpha() const
{
    return _panel ? _panel->Alpha() : 0.0f;
}

void QeUIT_FadeInOut::SetUI(bool isFadeIn, float delayTime, float playTime, Callback nextEvent)
{
    _isFadeIn = isFadeIn;
    _delayTime = delayTime;
    _playTime = playTime;
    _event = std::move(nextEvent);
    StartRoutine(Play(isFadeIn));
}

engine::Routine QeUIT_FadeInOut::Play(bool isFadeIn)
{
    const engine::WaitForSeconds delay{_delayTime};
    co_await delay;
    engine::ui::UIPanel* panel = _panel.Get();
    if (panel == nullptr)
        co_return;
    // An immediate fade keeps the direction it was started with; a timed one reads what was
    // stored last.
    if (_playTime <= 0.0f)
    {
        panel->SetAlpha(isFadeIn ? 1.0f : 0.0f);
        if (_event)
        {
            Callback event = _event;
            event();
        }
        co_return;
    }
    const bool fadeIn = _isFadeIn;
    const float step = 1.0f / (_playTime * 100.0f);
    const int mine = ++_fadesStarted;
    float alpha = fadeIn ? 0.0f : 1.0f;
    panel->SetAlpha(alpha);
    const engine::WaitForSeconds tick{0.01};
    while (fadeIn ? alpha < 1.0f : alpha > 0.0f)
    {
        alpha = std::clamp(alpha + (fadeIn ? step : -step), 0.0f, 1.0f);
        // Sums of steps miss the end by a rounding error; a hair away is there.
        if (alpha > 1.0f - kEndTolerance)
            alpha = 1.0f;
        else if (alpha < kEndTolerance)
            alpha = 0.0f;
        panel->SetAlpha(alpha);
        co_await tick;
        panel = _panel.Get();
        if (panel == nullptr)
            co_return;
        // A later fade that has begun moving the panel the other way ends this one here.
        if (_fadesStarted != mine && _isFadeIn != fadeIn)
            break;
    }
    if (_event)
    {
        Callback event = _event;
        event();
    }
}
