#include "match/hud/PanelTextAlert.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"

#include <cmath>

namespace
{

// Seconds to wait between numbers: a step that is not a number or below 0 counts as none, so
// the countdown still reaches its end (one number per frame).
float StepSeconds(float seconds)
{
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

std::string CountingText(const std::string& text, int32_t count)
{
    const std::string number = std::to_string(count);
    if (count < PanelTextAlert::kRedBelow)
        return text + " [FF0000FF]" + number + "초[-]";
    return text + " " + number + "초";
}

void Place(engine::SceneObject* object, engine::Vector2 position)
{
    if (object != nullptr)
        object->SetLocalPosition({position.x, position.y, object->LocalPosition().z});
}

} // namespace

void PanelTextAlert::_Awake()
{
    SetOption(PanelOptions::OpenableAfterEndGame);
    engine::SceneObject* owner = Owner();
    backShade = owner->Find("BackShade");
    if (engine::SceneObject* label = owner->Find("Label_Desc"))
        desc = label->GetComponent<engine::ui::UILabel>();
    button = owner->Find("Button");
    if (engine::SceneObject* label = owner->Find("Button/Label_Button"))
        buttonDesc = label->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* pressed = button.Get())
        _buttonClick = engine::ui::UIEventTrigger::Get(pressed)->onClick.Add([this] { OnClickButton(); });
    owner->SetActive(false);
    activeOff();
}

void PanelTextAlert::OnOpen()
{
    activeOn();
}

void PanelTextAlert::OnClose()
{
    // Closed by hand, the alert's pending callback is dropped too.
    StopAllRoutines();
    ++_show;
    activeOff();
}

void PanelTextAlert::activeOn()
{
    if (engine::SceneObject* shade = backShade.Get())
        shade->SetActive(_isBlock);
    if (engine::ui::UILabel* label = desc.Get())
        label->Owner()->SetActive(true);
}

void PanelTextAlert::activeOff()
{
    if (engine::SceneObject* shade = backShade.Get())
        shade->SetActive(false);
    if (engine::ui::UILabel* label = desc.Get())
        label->Owner()->SetActive(false);
}

std::string PanelTextAlert::p_text() const
{
    const engine::ui::UILabel* label = desc.Get();
    return label != nullptr ? label->Text() : std::string();
}

void PanelTextAlert::Present(std::string text, bool isBlock, engine::Vector2 position)
{
    _isBlock = isBlock;
    open();
    activeOn();
    if (engine::ui::UILabel* label = desc.Get())
    {
        Place(label->Owner(), position);
        label->SetText(std::move(text));
    }
    else
        QeLogger::LogWarning("[PanelTextAlert] no Label_Desc to show the alert on");
    // The alert on screen gives way: its pending close and callback are dropped with it.
    StopAllRoutines();
    ++_show;
}

void PanelTextAlert::SetButton(std::function<void()> buttonCallback, std::string text)
{
    _buttonCallback = std::move(buttonCallback);
    engine::SceneObject* pressed = button.Get();
    if (pressed == nullptr)
        return;
    pressed->SetActive(static_cast<bool>(_buttonCallback));
    if (_buttonCallback)
    {
        if (engine::ui::UILabel* label = buttonDesc.Get())
            label->SetText(std::move(text));
    }
}

void PanelTextAlert::OnClickButton()
{
    // A copy: the action may show another alert, which replaces the held one.
    if (std::function<void()> action = _buttonCallback)
        action();
}

void PanelTextAlert::ShowTextAlert(std::string text, float duration, bool isBlock, engine::Vector2 position,
                                   std::function<void()> callback)
{
    Present(std::move(text), isBlock, position);
    SetButton(nullptr, {});
    if (duration > 0.0f)
        StartRoutine(CloseAfter(duration, std::move(callback), _show));
}

void PanelTextAlert::ShowTextAlertButton(std::string text, float duration, bool isBlock, engine::Vector2 position,
                                         std::function<void()> buttonCallback, std::string buttonText)
{
    Present(std::move(text), isBlock, position);
    std::function<void()> atEnd = buttonCallback;
    SetButton(std::move(buttonCallback), std::move(buttonText));
    if (duration > 0.0f)
        StartRoutine(CloseAfter(duration, std::move(atEnd), _show));
}

void PanelTextAlert::ShowTextCounting(std::string text, int32_t count, float countingPerDuration, bool isBlock,
                                      std::function<void()> callback, engine::Vector2 position,
                                      std::function<void()> buttonCallback, std::string buttonText)
{
    Present({}, isBlock, position);
    SetButton(std::move(buttonCallback), std::move(buttonText));
    StartRoutine(Counting(std::move(text), count, StepSeconds(countingPerDuration), std::move(callback), _show));
}

engine::Routine PanelTextAlert::CloseAfter(float duration, std::function<void()> callback, uint32_t show)
{
    co_await engine::WaitForSeconds{duration};
    Finish(std::move(callback), show);
}

engine::Routine PanelTextAlert::Counting(std::string text, int32_t count, float countingPerDuration,
                                         std::function<void()> callback, uint32_t show)
{
    for (int32_t n = count;; --n)
    {
        if (engine::ui::UILabel* label = desc.Get())
            label->SetText(CountingText(text, n));
        if (n < 1)
        {
            co_await engine::WaitForSeconds{kLastNumberSeconds};
            Finish(std::move(callback), show);
            co_return;
        }
        co_await engine::WaitForSeconds{countingPerDuration};
    }
}

void PanelTextAlert::Finish(std::function<void()> callback, uint32_t show)
{
    const engine::Ref<PanelTextAlert> self(this);
    if (callback)
        callback();
    // The callback may have shown the next alert or taken the panel away; the alert on screen is
    // then not this one's to close.
    if (self.Get() == nullptr || _show != show)
        return;
    close();
}
