#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "match/hud/UpDownEffect.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
}

// The match tooltip: a short text bubble at a given spot, with an optional button and an optional
// bobbing arrow, shown for a given time on the fixed-rate step. Reached through IngameUIManager.
// It is no popup: the backdrop's closes leave it, the registry's closeAll takes it. Bound
// children: "Tooltip" (the bubble), "Tooltip/Label_Desc", "Tooltip/Button" and "Tooltip/Arrow"
// (an UpDownEffect; may be absent). Main thread only.
class PanelTooltip : public Ingame_Panel<PanelTooltip>
{
public:
    enum class ArrowDirection : int32_t
    {
        NONE = 0,
        BOTTOM = 1,
        TOP = 2,
        LEFT = 3,
        RIGHT = 4,
        BOTTOM_LEFT = 5,
    };

    // Shows the bubble (openPopup: nothing opens after a win or the end of the game) and starts
    // its timer afresh; a duration of 0 or less (or not a number) closes it at once.
    void ShowTooltip(engine::Vector2 position, std::string desc, float duration, ArrowDirection arrowDirection,
                     std::function<void()> buttonEvent);
    // Stops the timer and closes; nothing when the tooltip is not shown.
    void Hide();
    // The button's click: runs the button action when set; the tooltip stays.
    void OnClickButton();

    [[nodiscard]] float p_duration() const { return duration; }
    [[nodiscard]] float p_currentDuration() const { return currentDuration; }
    [[nodiscard]] engine::SceneObject* p_tooltip() const { return tooltip.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_desc() const { return desc.Get(); }
    [[nodiscard]] engine::SceneObject* p_button() const { return button.Get(); }
    [[nodiscard]] UpDownEffect* p_arrow() const { return arrow.Get(); }

protected:
    void _Awake() override;

private:
    engine::Routine DisplayTimer();

    engine::Ref<engine::SceneObject> tooltip;
    engine::Ref<engine::ui::UILabel> desc;
    engine::Ref<engine::SceneObject> button;
    engine::Ref<UpDownEffect> arrow;
    std::function<void()> buttonEvent;
    float duration = 3.0f;
    float currentDuration = 0.0f;
    engine::Routine _displayTimer;
    engine::Subscription _buttonClick;
};

// Where the tooltip's arrow sits for each direction, and which way it bobs.
namespace TooltipArrowDirectionExtension
{
[[nodiscard]] engine::Vector2 GetArrowPosition(PanelTooltip::ArrowDirection direction);
[[nodiscard]] UpDownEffect::Direction GetUpDownDirection(PanelTooltip::ArrowDirection direction);
} // namespace TooltipArrowDirectionExtension
