#include "match/presentation/EffectManager.h"

#include "resources/sound/QeSoundManager.h"

void EffectManager::OnStartSetRestHp(bool changed)
{
    ++_restHpSteps;
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_HP);
    _restHpShown = changed;
}

void EffectManager::OnStartSetRestSt(bool changed)
{
    ++_restStSteps;
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_STAMINA);
    _restStShown = changed;
}

void EffectManager::StopRestEffect()
{
    _restHpShown = false;
    _restStShown = false;
}
