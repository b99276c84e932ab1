/*
 * Polls the HUD clock each frame and, once it enters the last seconds in a warning area, hands
 * over to a coroutine that shows the numbers. Update starts Countdown only while none runs, so a
 * single countdown writes the label. The widget is shown and hidden through its alpha alone.
 */
#include "match/presentation/RestrictionPopupControl.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/PlayerContext.h"

#include <optional>

namespace
{

// The seconds on the HUD's restriction clock; none without a HUD.
std::optional<int32_t> ClockSeconds()
{
    if (const Ingame_Basic* basic = Ingame_Basic::Instance())
        return basic->p_shownTime();
    return std::nullopt;
}

bool InWarningArea()
{
    return Ingame::inst != nullptr && Ingame::inst->player().IsInWarningField();
}

} // namespace

std::unique_ptr<engine::Component> RestrictionPopupControl::Clone() const
{
    return std::make_unique<RestrictionPopupControl>(*this);
}

void RestrictionPopupControl::Start()
{
    restrictionAlter = engine::Ref<engine::ui::UIWidget>(GetComponent<engine::ui::UIWidget>());
    if (engine::SceneObject* child = Owner()->Find("Label"))
        label = engine::Ref<engine::ui::UILabel>(child->GetComponent<engine::ui::UILabel>());
    if (engine::ui::UIWidget* widget = restrictionAlter.Get())
        widget->SetAlpha(0.0f);
}

void RestrictionPopupControl::Update()
{
    if (_countdown.IsRunning())
        return;
    const std::optional<int32_t> seconds = ClockSeconds();
    // A clock at 0 starts nothing, so a countdown that has run out does not start again while the
    // clock stays there.
    if (!seconds || *seconds < 1 || *seconds > kFirstSecond || !InWarningArea())
        return;
    _countdown = StartRoutine(Countdown());
}

engine::Routine RestrictionPopupControl::Countdown()
{
    engine::Ref<RestrictionPopupControl> self(this);
    // The clock gives only the first number, then n counts by itself: from 3 it shows 3, 2, 1, 0
    // and ends on the pass that finds -1.
    int32_t n = ClockSeconds().value_or(0);
    if (engine::ui::UIWidget* widget = restrictionAlter.Get())
        widget->SetAlpha(1.0f);
    for (;;)
    {
        const std::optional<int32_t> seconds = ClockSeconds();
        // A clock back at 6 or more ends the countdown early, as does losing the HUD.
        if (n < 0 || !seconds || *seconds >= kFirstSecond + 1)
            break;
        if (engine::ui::UILabel* text = label.Get())
            text->SetText(LocalizationDB::StringFormat("금지구역 {0}초", n));
        --n;
        if (!InWarningArea())
            break;
        co_await engine::WaitForSeconds{1.0};
        if (self.Get() == nullptr)
            co_return;
    }
    if (engine::ui::UIWidget* widget = restrictionAlter.Get())
        widget->SetAlpha(0.0f);
}
