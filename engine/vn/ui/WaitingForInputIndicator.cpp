/*
 * Shows and hides an indicator through its canvas group's alpha. Show and Hide set the flag and a
 * starting alpha at once, and Update then does the fade from the game time counted since Show.
 */
#include "engine/vn/ui/WaitingForInputIndicator.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"

#include <algorithm>

namespace engine::vn
{

namespace
{
ui::canvas::CanvasGroup* GroupOf(const Component& component)
{
    return component.Owner() != nullptr ? component.Owner()->GetComponent<ui::canvas::CanvasGroup>()
                                        : nullptr;
}
} // namespace

float WaitingForInputIndicator::Opacity() const
{
    if (const ui::canvas::CanvasGroup* group = GroupOf(*this))
        return group->Alpha();
    return _visible ? 1.0f : 0.0f;
}

void WaitingForInputIndicator::Show()
{
    _visible = true;
    // Restarts the fade: Show on an indicator that is already visible drops its alpha back to 0
    // unless the reveal time is 0.
    _shownFor = 0.0;
    if (ui::canvas::CanvasGroup* group = GroupOf(*this))
        group->SetAlpha(_revealTime <= 0.0 ? 1.0f : 0.0f);
}

void WaitingForInputIndicator::Hide()
{
    _visible = false;
    if (ui::canvas::CanvasGroup* group = GroupOf(*this))
        group->SetAlpha(0.0f);
}

void WaitingForInputIndicator::Update()
{
    if (!_visible)
        return;
    ui::canvas::CanvasGroup* group = GroupOf(*this);
    // At full alpha there is nothing left to do, and time is not counted further until the next
    // Show.
    if (group == nullptr || group->Alpha() >= 1.0f)
        return;
    _shownFor += Time::DeltaTime();
    // With a reveal time of 0.5 and 0.1 seconds counted, alpha is 0.2. The zero case is tested
    // here too because SetRevealTime can be called after Show, and the division needs a positive
    // value.
    group->SetAlpha(_revealTime <= 0.0 ? 1.0f : static_cast<float>(std::min(1.0, _shownFor / _revealTime)));
}

void WaitingForInputIndicator::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    if (double seconds = _revealTime; read.Double("revealTime", seconds))
        SetRevealTime(seconds);
}

} // namespace engine::vn
