/*
 * Plays a timed syringe scene in three chained routines, Insert, Push and Return, where the first
 * two start their successor only while the popup is still shown. They share the widget refs found
 * in _Awake and mark their progress in _stage. Waits set the pace while tweens move and fade
 * alongside, so changing a tween's duration calls for a look at the waits that follow it. Reset
 * restores the starting state and runs on waking, on opening and on closing.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Recover_Ani_Popup.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>

namespace
{

void SetAlpha(engine::SceneObject* object, float alpha)
{
    if (object == nullptr)
        return;
    if (auto* rect = object->GetComponent<engine::ui::UIRect>())
        rect->SetAlpha(alpha);
}

// A fade from the far end: in starts at 0, out at 1.
void Fade(engine::SceneObject* object, bool in, float seconds)
{
    if (object == nullptr)
        return;
    // The starting alpha is set outright, so the fade covers the full range whatever an earlier
    // one left behind.
    SetAlpha(object, in ? 0.0f : 1.0f);
    (void)engine::TweenAlpha::Begin(*object, seconds, in ? 1.0f : 0.0f);
}

// Moves are snapped to whole layout units where they end.
engine::Vector3 Snapped(const engine::Vector3& at)
{
    // Halves round away from zero; kFocus, at -19.7 and 14.7, becomes -20 and 15. Only the ends of
    // moves are rounded: Reset sets the rest positions exactly.
    return {std::round(at.x), std::round(at.y), std::round(at.z)};
}

void Move(engine::SceneObject* object, const engine::Vector3& to, float seconds)
{
    if (object != nullptr)
        (void)engine::TweenPosition::Begin(*object, seconds, Snapped(to));
}

} // namespace

void QeUIL_CharacterDetail_Recover_Ani_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    _vessel = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_BloodVessel_Arm"));
    _deadBlood = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_DeadBlood_Arm"));
    _syringeGroup = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Syringe"));
    if (engine::SceneObject* group = _syringeGroup.Get())
        _syringe = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(group, "RegenerationSyringe"));
    if (engine::SceneObject* syringe = _syringe.Get())
        _push = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(syringe, "Sprite_Push"));
    const engine::Ref<QeUIL_CharacterDetail_Recover_Ani_Popup> self(this);
    (void)QeUIButton::EventClick(root, "Button_Skip",
                                 [self]
                                 {
                                     if (auto* popup = self.Get())
                                         popup->OnClick_Btn_Skip();
                                 });
    Reset();
}

void QeUIL_CharacterDetail_Recover_Ani_Popup::Reset()
{
    // The routines stop first, so that none resumes later and moves a widget or closes the popup
    // after the state is restored.
    StopAllRoutines();
    _stage = 0;
    QeOverlayChildren::SetActive(_syringe.Get(), true);
    QeOverlayChildren::SetActive(_vessel.Get(), false);
    QeOverlayChildren::SetActive(_deadBlood.Get(), true);
    QeOverlayChildren::SetActive(_syringeGroup.Get(), false);
    // A position tween still enabled could go on moving its object away from the rest position set
    // next, so both are switched off beforehand.
    for (engine::SceneObject* moved : {_syringe.Get(), _push.Get()})
        if (moved != nullptr)
            if (auto* tween = moved->GetComponent<engine::TweenPosition>())
                tween->SetEnabled(false);
    if (engine::SceneObject* syringe = _syringe.Get())
        syringe->SetLocalPosition(kSyringeRest);
    if (engine::SceneObject* push = _push.Get())
        push->SetLocalPosition(kPushRest);
    SetAlpha(_syringeGroup.Get(), 1.0f);
    SetAlpha(_vessel.Get(), 0.0f);
    SetAlpha(_deadBlood.Get(), 1.0f);
}

void QeUIL_CharacterDetail_Recover_Ani_Popup::_SetData(const std::any&)
{
    Reset();
    (void)StartRoutine(Insert());
}

void QeUIL_CharacterDetail_Recover_Ani_Popup::_Close()
{
    Reset();
}

void QeUIL_CharacterDetail_Recover_Ani_Popup::OnClick_Btn_Skip()
{
    Close();
}

bool QeUIL_CharacterDetail_Recover_Ani_Popup::IsShown() const
{
    return Owner()->ActiveInHierarchy();
}

engine::Routine QeUIL_CharacterDetail_Recover_Ani_Popup::Insert()
{
    _stage = 1;
    co_await engine::WaitForSeconds{0.5f};
    QeOverlayChildren::SetActive(_syringeGroup.Get(), true);
    for (int tick = 0; tick < 3; ++tick)
        co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForSeconds{0.5f};
    // The move takes 0.6 of the 0.8 seconds waited, which leaves the syringe still for about 0.2
    // before it goes in.
    Move(_syringe.Get(), kFocus, 0.6f);
    co_await engine::WaitForSeconds{0.8f};
    Move(_syringe.Get(), kInsert, 0.4f);
    co_await engine::WaitForSeconds{0.4f};
    if (IsShown())
        (void)StartRoutine(Push());
}

engine::Routine QeUIL_CharacterDetail_Recover_Ani_Popup::Push()
{
    _stage = 2;
    co_await engine::NextFrame{};
    QeOverlayChildren::SetActive(_vessel.Get(), true);
    for (int tick = 0; tick < 3; ++tick)
        co_await engine::WaitForFixedUpdate{};
    Fade(_vessel.Get(), true, 1.2f);
    Fade(_deadBlood.Get(), false, 1.2f);
    // Only x changes, from 264 at rest to 116, over the same 1.2 seconds as the two fades.
    if (engine::SceneObject* push = _push.Get())
        Move(push, {kPushEndX, push->LocalPosition().y, push->LocalPosition().z}, 1.2f);
    co_await engine::WaitForSeconds{1.2f};
    if (IsShown())
        (void)StartRoutine(Return());
}

engine::Routine QeUIL_CharacterDetail_Recover_Ani_Popup::Return()
{
    _stage = 3;
    co_await engine::WaitForSeconds{0.7f};
    Fade(_vessel.Get(), false, 1.5f);
    if (engine::SceneObject* syringe = _syringe.Get())
    {
        if (auto* tween = syringe->GetComponent<engine::TweenPosition>())
            tween->SetEnabled(false);
        Move(syringe, kSyringeEnd, 2.0f);
    }
    // Counted from the routine's start, the syringe moves from 0.7 to 2.7 seconds, its group fades
    // from 1.2 to 1.5, and Close comes at 3.2, when both have ended.
    co_await engine::WaitForSeconds{0.5f};
    Fade(_syringeGroup.Get(), false, 0.3f);
    co_await engine::WaitForSeconds{2.0f};
    Close();
}
