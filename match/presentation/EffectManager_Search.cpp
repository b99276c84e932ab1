/*
 * Plays the effects of searching, the experience coin, the found-item sparkle and the lantern, and
 * holds the common stop for running effects. InitLantern has to run before the lantern calls do
 * anything: it creates the object and fills the ref that PlayLantern, StopLantern and the two
 * getters read. StopEffect also ends effects started elsewhere in the class, such as level-up, the
 * trap and the rest marks.
 */
#include "match/presentation/EffectManager.h"

#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Monologue.h"
#include "match/presentation/effects/ExpEffect.h"
#include "match/presentation/effects/FindItemEffect.h"
#include "match/presentation/effects/LanternFX_PlayControl.h"
#include "match/state/PlayerContext.h"
#include "resources/QeResourceManager.h"

#include <memory>
#include <string>

Ingame_Monologue* EffectManager::mono()
{
    // Searched for again whenever the ref reads null, so a control that has gone is replaced by
    // the one now present.
    if (_mono.Get() == nullptr)
        _mono = engine::Ref<Ingame_Monologue>(GetComponentInChildren<Ingame_Monologue>(true));
    return _mono.Get();
}

void EffectManager::OnStartGetExpEffect()
{
    ++_expEffectCount;
    ExpEffect* coin = GoCoin.Get();
    if (coin == nullptr)
        return;
    coin->Play();
    (void)StartRoutine(StopCoinLater());
}

engine::Routine EffectManager::StopCoinLater()
{
    // The coin is resolved anew after the wait, since it may have gone in the meantime.
    co_await engine::WaitForSeconds{kExpCoinSeconds};
    if (ExpEffect* coin = GoCoin.Get())
        coin->Stop();
}

void EffectManager::OnStartFindItem(ItemGrade bType)
{
    ++_findItemCount;
    _lastFoundGrade = static_cast<int32_t>(bType);
    if (FindItemEffect* sparkle = FindItem.Get())
        sparkle->PlayFindItemEffect(bType);
}

void EffectManager::InitLantern()
{
    if (Ingame::inst == nullptr)
        return;
    QeResourceManager& resources = QeResourceManager::Instance();
    std::shared_ptr<engine::ObjectTemplate> source;
    if (const std::string name = Ingame::inst->player().lanternName(); !name.empty())
        source = resources.LoadPrefab(name, QeE_PRELOAD_TYPE::None);
    // Reached both when the player has no lantern name and when the named prefab fails to load;
    // only if the basic one fails too is there no lantern.
    if (source == nullptr)
        source = resources.LoadPrefab(kBasicLantern, QeE_PRELOAD_TYPE::None);
    if (source == nullptr)
        return;
    engine::SceneObject* layer = HighDepthTransform.Get();
    engine::SceneObject* made = source->Instantiate(layer != nullptr ? layer : Owner());
    LanternFX_PlayControl* control = made != nullptr ? made->GetComponent<LanternFX_PlayControl>() : nullptr;
    // Stored even when null, so a prefab without the control leaves the play and stop calls
    // without effect.
    lantern = engine::Ref<LanternFX_PlayControl>(control);
    if (control != nullptr)
        control->Stop();
}

LanternFX_PlayControl* EffectManager::p_lantern() const
{
    return lantern.Get();
}

bool EffectManager::p_lanternOn() const
{
    const LanternFX_PlayControl* control = lantern.Get();
    return control != nullptr && control->Owner()->ActiveSelf();
}

void EffectManager::PlayLantern(float lanternTimeScale)
{
    if (LanternFX_PlayControl* control = lantern.Get())
        control->Play(lanternTimeScale);
}

void EffectManager::StopLantern()
{
    if (LanternFX_PlayControl* control = lantern.Get())
        control->Stop();
}

void EffectManager::StopEffect()
{
    ++_stopEffectCount;
    // Without this the routine would wake after its wait and go on fading a mark that is already
    // hidden.
    if (_levelUp.IsValid())
        StopRoutine(_levelUp);
    if (engine::SceneObject* mark = Levelup.Get())
        mark->SetActive(false);
    if (ExpEffect* coin = GoCoin.Get())
        coin->Stop();
    // The trap's sequence goes on unseen, so its callback still ends the blur.
    _trapShown = false;
    if (engine::SceneObject* trap = Attack_Trap.Get())
        trap->SetActive(false);
    StopRestEffect();
    StopLantern();
}
