/*
 * Shows and hides a backlog panel and formats its rows. With an animator, Show and Hide start the
 * matching clip and BecomeVisible switches the visibility through SetVisible, then settles the
 * opacity once the fade time is over. Without one, Show fades the group and Hide skips the fade.
 * The row class puts speaker and line into one text.
 */
#include "story/ui/QuilCustomBacklog.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Text.h"

namespace IlvennePass::Story
{

engine::Animator* QuilCustomBacklog::GetAnimator() const
{
    return Owner() != nullptr ? Owner()->GetComponent<engine::Animator>() : nullptr;
}

const engine::NamedCallTable* QuilCustomBacklog::NamedCalls() const
{
    static const engine::NamedCallTable table{engine::NamedCall("Show", &QuilCustomBacklog::Show),
                                              engine::NamedCall("Hide", &QuilCustomBacklog::Hide)};
    return &table;
}

engine::Routine QuilCustomBacklog::Show()
{
    engine::Ref<QuilCustomBacklog> self(this);
    if (IsVisible())
        co_return;
    // With an animator the fade runs as its own routine and Show ends without waiting for it;
    // without one the caller waits until the fade is done.
    if (engine::Animator* animator = GetAnimator())
    {
        StartRoutine(BecomeVisible(true, FadeTime()));
        animator->Play(SHOW_ANI);
        co_return;
    }
    co_await BecomeVisible(true, FadeTime());
}

engine::Routine QuilCustomBacklog::Hide()
{
    engine::Ref<QuilCustomBacklog> self(this);
    if (!IsVisible())
        co_return;
    engine::Animator* animator = GetAnimator();
    if (animator == nullptr)
    {
        // At once: no clip would take the opacity down.
        SetVisible(false, 0.0);
        co_return;
    }
    // BecomeVisible turns the visibility off before it waits, so a second Hide during that second
    // returns early.
    animator->Play(HIDE_ANI);
    co_await BecomeVisible(false, 1.0);
}

void QuilCustomBacklog::SetVisible(bool visible, std::optional<double> fadeTime)
{
    ApplyVisibility(visible);
    engine::ui::canvas::CanvasGroup* group = Group();
    if (group == nullptr)
        return;
    // An absent fade time means the panel's own. With a positive time the alpha is left for the
    // clip or FadeGroup to move; at 0 it has to be set here.
    if (fadeTime.value_or(FadeTime()) <= 0.0)
        group->SetAlpha(visible ? 1.0f : 0.0f);
}

engine::Routine QuilCustomBacklog::BecomeVisible(bool visible, double fadeTime)
{
    engine::Ref<QuilCustomBacklog> self(this);
    SetVisible(visible, fadeTime);
    if (fadeTime <= 0.0)
        co_return;
    const float target = visible ? 1.0f : 0.0f;
    if (GetAnimator() == nullptr)
    {
        // No clip drives the opacity: it fades here.
        co_await FadeGroup(target, fadeTime);
        co_return;
    }
    const engine::WaitForSeconds fade{fadeTime};
    co_await fade;
    // The clip's last frame and the end of the fade agree on where the opacity stands.
    QuilCustomBacklog* panel = self.Get();
    // The panel may be gone or switched back after the wait. If Hide starts at 0 s and Show
    // follows at 0.4 s, the Hide routine wakes at 1 s, finds the panel visible and must not set
    // its alpha to 0.
    if (panel == nullptr || panel->IsVisible() != visible)
        co_return;
    if (engine::ui::canvas::CanvasGroup* group = panel->Group())
        group->SetAlpha(target);
}

QuilCustomBacklogMessage::QuilCustomBacklogMessage()
    : MESSAGE_FORMAT("<color=#{0}>{1}</color> {2}"), DEFAULT_NAME_COLOR("5bb8ff")
{
}

void QuilCustomBacklogMessage::Awake()
{
    BacklogMessage::Awake();
    if (engine::ui::canvas::Text* name = ActorNameText())
        name->Owner()->SetActive(false);
    if (engine::SceneObject* voice = PlayVoiceButton())
        voice->SetActive(false);
}

void QuilCustomBacklogMessage::SetMessage(const std::string& message, const std::string& actorName)
{
    _message = message;
    _actorName = actorName;
    // The arguments fill {0}, {1} and {2} in order: colour, speaker, line. The colour carries no #
    // because the format supplies it.
    if (engine::ui::canvas::Text* text = MessageText())
        text->SetText(engine::Format(MESSAGE_FORMAT, DEFAULT_NAME_COLOR, actorName, message));
}

} // namespace IlvennePass::Story
