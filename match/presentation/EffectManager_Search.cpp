#include "match/presentation/EffectManager.h"

#include "match/hud/Ingame_Monologue.h"

#include <utility>

Ingame_Monologue* EffectManager::mono()
{
    if (_mono.Get() == nullptr)
        _mono = engine::Ref<Ingame_Monologue>(GetComponentInChildren<Ingame_Monologue>(true));
    return _mono.Get();
}

void EffectManager::OnStartTrapEffect(int32_t damage, std::function<void()> onEnd)
{
    _trapDamage = damage;
    ++_trapEffectCount;
    if (_trapEffect.IsRunning())
        StopRoutine(_trapEffect);
    _trapEffect = StartRoutine(TrapEffect(std::move(onEnd)));
}

engine::Routine EffectManager::TrapEffect(std::function<void()> onEnd)
{
    co_await engine::WaitForSeconds{kTrapEffectDuration};
    if (onEnd)
        onEnd();
}

void EffectManager::StopEffect()
{
    ++_stopEffectCount;
    StopRestEffect();
    if (_trapEffect.IsRunning())
        StopRoutine(_trapEffect);
    _lanternOn = false;
}
