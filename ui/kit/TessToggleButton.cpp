/*
 * Collects the tweens on its own object in Awake, then runs them all forward or back as the base
 * class reports selection changes.
 */
#include "ui/kit/TessToggleButton.h"

#include "engine/anim/Tweener.h"
#include "engine/runtime/SceneObject.h"

// The tween list is not copied; Awake collects the copy's own tweens, so none is listed twice.
TessToggleButton::TessToggleButton(const TessToggleButton& other) : TessTabButton(other) {}

std::unique_ptr<engine::Component> TessToggleButton::Clone() const
{
    return std::make_unique<TessToggleButton>(*this);
}

void TessToggleButton::Awake()
{
    // Collected before the button adds its press tweens, which therefore stay out of the list.
    for (engine::Tweener* tween : Owner()->GetComponents<engine::Tweener>())
        tweens.emplace_back(tween);
    TessTabButton::Awake();
}

void TessToggleButton::SelectEvent()
{
    for (const auto& ref : tweens)
    {
        if (engine::Tweener* tween = ref.Get())
            tween->PlayForward();
    }
}

void TessToggleButton::DeselectEvent()
{
    for (const auto& ref : tweens)
    {
        if (engine::Tweener* tween = ref.Get())
            tween->PlayReverse();
    }
}
