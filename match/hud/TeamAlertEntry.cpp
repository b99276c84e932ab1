/*
 * Runs one reusable alert line through its cycle of setup, slide, wait for the fade-in and
 * fade-out. isDone drives the cycle: Init clears it, Show refuses to start until it is set, and
 * the end of the fade-out or Rest sets it again. Each stage starts the next, as the slide's
 * completion starts the routine and the routine starts the fade-out. Clear can cut in while the
 * line is active and has to stop these stages before it puts the line to rest.
 */
#include "match/hud/TeamAlertEntry.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "services/QeGameManager.h"
#include "ui/kit/FadeControl.h"

namespace M = Varnholt::Model;

namespace
{
void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component.
void SetShown(engine::Component* component, bool shown)
{
    if (component != nullptr)
        component->Owner()->SetActive(shown);
}
} // namespace

void TeamAlertEntry::Awake()
{
    Bind();
}

void TeamAlertEntry::Bind()
{
    if (_bound)
        return;
    // Set before the lookups, so they run once even when a child is missing; its Ref then stays
    // empty and later uses skip it.
    _bound = true;
    engine::SceneObject* self = Owner();
    if (engine::SceneObject* label = self->Find("Label_Desc"))
        desc = label->GetComponent<engine::ui::UILabel>();
    arrow = self->Find("Arrow");
    descBg = self->Find("DescBg");
    if (engine::SceneObject* object = self->Find("Assist"))
        assist = object->GetComponent<engine::Animator>();
    if (engine::SceneObject* object = self->Find("Kill"))
        kill = object->GetComponent<engine::Animator>();
}

void TeamAlertEntry::Init(const M::TeamPlayerLog& log)
{
    Bind();
    isDone = false;
    // Rest does not reset this copy, so IsSameAlert goes on matching the last alert after the line
    // is done; IsDone tells the two states apart.
    alertLog = log;
    if (engine::ui::UILabel* label = desc.Get())
        label->SetText(log.desc);
    // The line is reused, so everything the previous alert may have shown is hidden before the new
    // kind picks its parts.
    SetShown(assist.Get(), false);
    SetShown(kill.Get(), false);
    SetShown(desc.Get(), false);
    SetShown(descBg.Get(), false);
    SetShown(arrow.Get(), false);
    switch (log.alertType)
    {
    case M::TeamAlertType::KIll_Monster:
    case M::TeamAlertType::Kill_Player:
        if (engine::Animator* animator = kill.Get())
        {
            animator->Owner()->SetActive(true);
            animator->Play(kKillState);
        }
        break;
    case M::TeamAlertType::Assist:
        if (engine::Animator* animator = assist.Get())
        {
            animator->Owner()->SetActive(true);
            animator->Play(kAssistState);
        }
        break;
    default:
        SetShown(arrow.Get(), true);
        SetShown(descBg.Get(), true);
        SetShown(desc.Get(), true);
        break;
    }
}

void TeamAlertEntry::Show(const M::TeamPlayerLog& log, const engine::AnimationCurve& ease, float moveDuration,
                          float fadeOutDuration, engine::Vector2 from, engine::Vector2 to)
{
    if (!isDone)
    {
        QeLogger::LogError("[TeamAlertEntry.Init] isDone == false");
        return;
    }
    Init(log);
    engine::SceneObject* self = Owner();
    // Ends a tween left over on this object, which could otherwise move the line away from the
    // start position set next.
    engine::Tweens::Kill(self);
    self->SetLocalPosition(engine::Vector3(from.x, from.y, self->LocalPosition().z));
    // Init has already cleared isDone, so a further Show is refused until the line has been
    // cleared.
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
        return;
    // The completion runs later, when the line may be gone; it therefore holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<TeamAlertEntry> line(this);
    _slide = engine::Tweens::LocalMove(self, engine::Vector3(to.x, to.y, self->LocalPosition().z),
                                       moveDuration, true)
                 .SetCurve(ease)
                 .OnComplete(
                     [line, fadeOutDuration]
                     {
                         TeamAlertEntry* entry = line.Get();
                         if (entry != nullptr && entry->Owner()->ActiveInHierarchy())
                             entry->_fade = entry->StartRoutine(entry->FadeOutAfterSlide(fadeOutDuration));
                     });
}

engine::Routine TeamAlertEntry::FadeOutAfterSlide(float fadeOutDuration)
{
    FadeControl* fade = GetComponent<FadeControl>();
    if (fade != nullptr)
    {
        const engine::Ref<FadeControl> control(fade);
        const engine::WaitWhile fadingIn{[control]
                                         { return control.Get() != nullptr && control->IsFading(); }};
        co_await fadingIn;
        // Read again because the component may have disappeared during the wait; the pointer from
        // before the co_await must not be used here.
        fade = control.Get();
    }
    if (fade == nullptr || !fade->onFadeEffect)
    {
        // Nothing to fade with: the line goes to rest at once rather than stay on screen for good.
        Rest();
        co_return;
    }
    const engine::Ref<TeamAlertEntry> line(this);
    fade->FadeOut(
        [line]
        {
            // Only marks the line done; unlike Rest, it does not deactivate the object itself.
            if (TeamAlertEntry* entry = line.Get())
                entry->isDone = true;
        },
        fadeOutDuration);
}

void TeamAlertEntry::Rest()
{
    isDone = true;
    Owner()->SetActive(false);
}

void TeamAlertEntry::Clear()
{
    if (!IsActiveAndEnabled())
        return;
    engine::SceneObject* self = Owner();
    // The slide goes first, since its completion is what starts the fade routine; StopAllRoutines
    // then ends a routine already running.
    engine::Tweens::Kill(self);
    if (auto* alpha = self->GetComponent<engine::TweenAlpha>())
        alpha->SetEnabled(false);
    StopAllRoutines();
    if (FadeControl* fade = GetComponent<FadeControl>())
        fade->ClearEventList();
    Rest();
}
