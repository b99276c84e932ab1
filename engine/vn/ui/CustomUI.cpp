/*
 * Keeps a UI's visibility and brings its canvas group's alpha in line with it. SetVisible and
 * ChangeVisibilityAsync both call ApplyVisibility first, so the flag and the interaction switch at
 * once while the alpha follows in FadeGroup. Fades share a generation counter: a new one raises
 * it, and an older routine ends when it finds the number changed.
 */
#include "engine/vn/ui/CustomUI.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"

#include <algorithm>

namespace engine::vn
{

// The visibility and the fade generation are not copied: a copy starts hidden and takes its state
// in Awake.
CustomUI::CustomUI(const CustomUI& other)
    : Component(other), _visibleOnAwake(other._visibleOnAwake),
      _disableInteraction(other._disableInteraction), _fadeTime(other._fadeTime)
{
}

ui::canvas::CanvasGroup* CustomUI::Group() const
{
    return Owner() != nullptr ? Owner()->GetComponent<ui::canvas::CanvasGroup>() : nullptr;
}

float CustomUI::Opacity() const
{
    if (const ui::canvas::CanvasGroup* group = Group())
        return group->Alpha();
    return _visible ? 1.0f : 0.0f;
}

void CustomUI::Awake()
{
    SetVisible(_visibleOnAwake, 0.0);
}

void CustomUI::ApplyVisibility(bool visible)
{
    // Compared before the write, so setting the visibility it already has raises no event.
    const bool changed = visible != _visible;
    _visible = visible;
    // Disabled interaction means the group's two flags are left as they are, not that they are
    // switched off.
    if (ui::canvas::CanvasGroup* group = Group(); group != nullptr && !_disableInteraction)
    {
        group->SetInteractable(visible);
        group->SetBlocksRaycasts(visible);
    }
    if (changed)
        onVisibilityChanged.Raise(visible);
}

void CustomUI::SetVisible(bool visible, std::optional<double> fadeTime)
{
    ApplyVisibility(visible);
    const double seconds = fadeTime.value_or(_fadeTime);
    ui::canvas::CanvasGroup* group = Group();
    if (group == nullptr)
        return;
    if (seconds <= 0.0 || !IsActiveAndEnabled())
    {
        // Outdates a fade still running, which would otherwise overwrite this alpha in its next
        // frame.
        ++_fadeGeneration;
        group->SetAlpha(visible ? 1.0f : 0.0f);
        return;
    }
    StartRoutine(FadeGroup(visible ? 1.0f : 0.0f, seconds));
}

Routine CustomUI::ChangeVisibilityAsync(bool visible, std::optional<double> duration)
{
    Ref<CustomUI> self(this);
    ApplyVisibility(visible);
    const double seconds = duration.value_or(_fadeTime);
    if (Group() == nullptr)
        co_return;
    co_await FadeGroup(visible ? 1.0f : 0.0f, seconds);
    (void)self;
}

Routine CustomUI::Show()
{
    return ChangeVisibilityAsync(true);
}

Routine CustomUI::Hide()
{
    return ChangeVisibilityAsync(false);
}

Routine CustomUI::FadeGroup(float alpha, double seconds)
{
    Ref<CustomUI> self(this);
    const uint64_t generation = ++_fadeGeneration;
    ui::canvas::CanvasGroup* group = Group();
    if (group == nullptr)
        co_return;
    // Starting from the present alpha keeps a fade that interrupts another from jumping: from 0.4
    // towards 1, halfway gives 0.7.
    const float from = group->Alpha();
    if (seconds <= 0.0)
    {
        group->SetAlpha(alpha);
        co_return;
    }
    double elapsed = 0.0;
    while (true)
    {
        co_await NextFrame{};
        // The component may have been destroyed during the wait, so it is fetched through the Ref
        // before a member is touched; the group is looked up again for the same reason.
        CustomUI* owner = self.Get();
        if (owner == nullptr || owner->_fadeGeneration != generation)
            co_return;
        ui::canvas::CanvasGroup* now = owner->Group();
        if (now == nullptr)
            co_return;
        elapsed += Time::DeltaTime();
        const double t = std::min(1.0, elapsed / seconds);
        now->SetAlpha(from + (alpha - from) * static_cast<float>(t));
        if (t >= 1.0)
            co_return;
    }
}

void CustomUI::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    // A value that was read goes through SetFadeTime, which turns a negative one into 0.
    if (double seconds = _fadeTime; read.Double("fadeTime", seconds))
        SetFadeTime(seconds);
    read.Bool("visibleOnAwake", _visibleOnAwake);
    read.Bool("disableInteraction", _disableInteraction);
}

} // namespace engine::vn
