#include "match/hud/PanelTooltip.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"

#include <cmath>

namespace TooltipArrowDirectionExtension
{

engine::Vector2 GetArrowPosition(PanelTooltip::ArrowDirection direction)
{
    switch (direction)
    {
    case PanelTooltip::ArrowDirection::BOTTOM:
        return {0.0f, -150.0f};
    case PanelTooltip::ArrowDirection::TOP:
        return {0.0f, -65.0f};
    case PanelTooltip::ArrowDirection::LEFT:
        return {-179.5f, -106.4f};
    case PanelTooltip::ArrowDirection::RIGHT:
        return {179.5f, -106.4f};
    case PanelTooltip::ArrowDirection::BOTTOM_LEFT:
        return {-139.2f, -150.7f};
    case PanelTooltip::ArrowDirection::NONE:
        break;
    }
    return {0.0f, 0.0f};
}

UpDownEffect::Direction GetUpDownDirection(PanelTooltip::ArrowDirection direction)
{
    switch (direction)
    {
    case PanelTooltip::ArrowDirection::BOTTOM:
    case PanelTooltip::ArrowDirection::BOTTOM_LEFT:
        return UpDownEffect::Direction::DOWN;
    case PanelTooltip::ArrowDirection::TOP:
        return UpDownEffect::Direction::UP;
    case PanelTooltip::ArrowDirection::LEFT:
        return UpDownEffect::Direction::LEFT;
    case PanelTooltip::ArrowDirection::RIGHT:
        return UpDownEffect::Direction::RIGHT;
    case PanelTooltip::ArrowDirection::NONE:
        break;
    }
    return UpDownEffect::Direction::NONE;
}

} // namespace TooltipArrowDirectionExtension

void PanelTooltip::_Awake()
{
    engine::SceneObject* owner = Owner();
    tooltip = owner->Find("Tooltip");
    if (engine::SceneObject* label = owner->Find("Tooltip/Label_Desc"))
        desc = label->GetComponent<engine::ui::UILabel>();
    button = owner->Find("Tooltip/Button");
    if (engine::SceneObject* pressed = button.Get())
        _buttonClick = engine::ui::UIEventTrigger::Get(pressed)->onClick.Add([this] { OnClickButton(); });
    if (engine::SceneObject* pointer = owner->Find("Tooltip/Arrow"))
        arrow = pointer->GetComponent<UpDownEffect>();
}

void PanelTooltip::ShowTooltip(engine::Vector2 position, std::string text, float seconds,
                               ArrowDirection arrowDirection, std::function<void()> action)
{
    openPopup();
    if (!IsOpened())
        return; // after a win or at the end of the game, with nothing on screen to update
    if (_displayTimer.IsValid())
        StopRoutine(_displayTimer);

    if (engine::SceneObject* bubble = tooltip.Get())
    {
        bubble->SetLocalPosition({position.x, position.y, bubble->LocalPosition().z});
        bubble->SetActive(true);
    }
    if (engine::ui::UILabel* label = desc.Get())
        label->SetText(std::move(text));
    // A time that is not a number shows for no time rather than for ever.
    duration = std::isfinite(seconds) ? seconds : 0.0f;
    buttonEvent = std::move(action);
    if (engine::SceneObject* pressed = button.Get())
        pressed->SetActive(static_cast<bool>(buttonEvent));

    _displayTimer = StartRoutine(DisplayTimer());

    if (UpDownEffect* pointer = arrow.Get())
    {
        if (arrowDirection == ArrowDirection::NONE)
        {
            pointer->Stop();
            pointer->Owner()->SetActive(false);
        }
        else
            pointer->Play(TooltipArrowDirectionExtension::GetArrowPosition(arrowDirection),
                          TooltipArrowDirectionExtension::GetUpDownDirection(arrowDirection));
    }
}

engine::Routine PanelTooltip::DisplayTimer()
{
    currentDuration = 0.0f;
    while (true)
    {
        if (currentDuration >= duration)
        {
            close();
            co_return;
        }
        currentDuration += static_cast<float>(engine::Time::FixedDeltaTime());
        co_await engine::WaitForFixedUpdate{1};
    }
}

void PanelTooltip::Hide()
{
    if (_displayTimer.IsValid())
        StopRoutine(_displayTimer);
    close();
}

void PanelTooltip::OnClickButton()
{
    // A copy: the action may show the next tooltip, which replaces the held one.
    if (std::function<void()> action = buttonEvent)
        action();
}
