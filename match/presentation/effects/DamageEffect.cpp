/*
 * Plays the dealt and the taken damage number, each as a timed routine with its own handle, so the
 * two run side by side without stopping each other. Both setters go through Show, which fills the
 * number, ends the previous show and starts ShowNumber. HideNumbers is the shared way to end both
 * early.
 */
#include "match/presentation/effects/DamageEffect.h"

#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/effects/DamageNumber.h"

#include <memory>

namespace
{

engine::Ref<DamageNumber> NumberAt(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root->Find(name);
    return engine::Ref<DamageNumber>(child != nullptr ? child->GetComponent<DamageNumber>() : nullptr);
}

void Hide(DamageNumber* number)
{
    if (number != nullptr)
        number->Owner()->SetActive(false);
}

} // namespace

void DamageEffect::Awake()
{
    SceneObjectInstance<DamageEffect>::Awake();
    Attack = NumberAt(Owner(), "Attack");
    Hit = NumberAt(Owner(), "Hit");
}

void DamageEffect::SetAttackDamage(int32_t nDam, bool _Crit, bool _hitSuccess)
{
    Show(Attack.Get(), attackCoroutine, nDam, _Crit, _hitSuccess, false);
}

void DamageEffect::SetHitDamage(int32_t nDam, bool _Crit, bool _hitSuccess)
{
    Show(Hit.Get(), hitCouroutine, nDam, _Crit, _hitSuccess, true);
}

void DamageEffect::Show(DamageNumber* number, engine::Routine& running, int32_t nDam, bool _Crit, bool _hitSuccess,
                        bool isHit)
{
    if (!isVisible || number == nullptr)
        return;
    number->SetDamage(nDam, _Crit, isHit, _hitSuccess);
    // The old routine must stop, or its own hide would cut the new show short: with a second value
    // 2.5 s after the first, the number would vanish 0.5 s in.
    if (running.IsValid())
        StopRoutine(running);
    // Finishing the tweens comes before the new ones start, so the shake and scale begin from
    // rest.
    number->FinishTweens();
    running = StartRoutine(ShowNumber(engine::Ref<DamageNumber>(number), _Crit, _hitSuccess,
                                      isHit ? kHitFromPercent : kAttackFromPercent));
}

engine::Routine DamageEffect::ShowNumber(engine::Ref<DamageNumber> number, bool _Crit, bool _hitSuccess,
                                         float fromPercent)
{
    // The number can be destroyed during a wait, so the Ref is resolved again after each one. The
    // waits are differences between the offsets: 0.05 + 1.95 + 1.0 = 3.0 s.
    if (DamageNumber* shown = number.Get())
    {
        shown->Owner()->SetActive(true);
        shown->SetFadeAlpha(_Crit, true, kFadeInSeconds, _hitSuccess);
        shown->ShowChangeScale(fromPercent, 100.0f, kFadeInSeconds);
    }
    co_await engine::WaitForSeconds{kFadeInSeconds};
    if (DamageNumber* shown = number.Get())
        shown->ShowPunchPosition(_Crit, kShakeSeconds);
    co_await engine::WaitForSeconds{kFadeOutAt - kFadeInSeconds};
    if (DamageNumber* shown = number.Get())
        shown->SetFadeAlpha(_Crit, false, kFadeOutSeconds, _hitSuccess);
    co_await engine::WaitForSeconds{kHideAt - kFadeOutAt};
    Hide(number.Get());
}

void DamageEffect::HideNumbers()
{
    for (engine::Routine* running : {&attackCoroutine, &hitCouroutine})
    {
        if (running->IsValid())
            StopRoutine(*running);
        *running = {};
    }
    Hide(Attack.Get());
    Hide(Hit.Get());
}

void DamageEffect::SetVisible(bool visible)
{
    if (!visible)
        HideNumbers();
    isVisible = visible;
}

void DamageEffect::Clear()
{
    if (isVisible)
        HideNumbers();
}

void DamageEffect::OnStartRandomHit()
{
    const std::shared_ptr<engine::IRandom> random = engine::Services::Random();
    // 11 of the 130 values, -10 to 0, come out as a miss, whatever the critical draw.
    const int32_t damage = random->RangeInclusive(-10, 119);
    const bool critical = random->RangeInclusive(1, 5) == 1;
    SetHitDamage(damage, critical, true);
}
