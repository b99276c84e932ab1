#include "ui/screens/QeFadeControl.h"

#include "engine/runtime/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

void QeFadeControl::Awake()
{
    FindTargets();
}

void QeFadeControl::FindTargets()
{
    if (Owner() == nullptr)
        return;
    if (!_widget)
        _widget = Owner()->GetComponent<engine::ui::UIWidget>();
    if (!_panel)
        _panel = Owner()->GetComponent<engine::ui::UIPanel>();
}

void QeFadeControl::SetAlpha(float value)
{
    FindTargets();
    if (auto* widget = _widget.Get())
        widget->SetAlpha(value);
    if (auto* panel = _panel.Get())
        panel->SetAlpha(value);
}

void QeFadeControl::FadeIn(std::function<void()> nextEvent, float time)
{
    SetAlpha(0.0f);
    StartRoutine(Fade(0.0f, 1.0f, time, std::move(nextEvent)));
}

void QeFadeControl::FadeOut(std::function<void()> nextEvent, float time)
{
    SetAlpha(1.0f);
    StartRoutine(Fade(1.0f, -1.0f, time, std::move(nextEvent)));
}

engine::Routine QeFadeControl::Fade(float from, float direction, float time, std::function<void()> nextEvent)
{
    float alpha = from;
    // The end is tested at the start of a frame, so a fade always takes at least one step and
    // may carry the alpha a little past its end.
    while (direction > 0.0f ? alpha < 1.0f : alpha > 0.0f)
    {
        const float step = time > 0.0f ? static_cast<float>(engine::Time::DeltaTime()) / time : 1.0f;
        alpha += direction * step;
        SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    if (nextEvent)
        nextEvent();
}
