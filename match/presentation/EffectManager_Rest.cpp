/*
 * Plays the short status effects of the match screen: exhaustion, level-up, the HP and stamina
 * rest marks, eating, and the arrows of a stance change. The entry points count the call or play a
 * sound first and then touch their scene object, so a missing object costs only the picture.
 * Level-up is the one effect here that runs as a routine, and _levelUp holds it so that a new
 * start can cancel the old. The stance arrows need SetPointBeforeChangeStance to be called before
 * OnStartStanceEffect, which compares the new points with the stored ones.
 */
#include "match/presentation/EffectManager.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "match/Ingame.h"
#include "match/state/IngameEventManager.h"

namespace
{

constexpr const char* kArrowUp = "Fx_Status_Posture_Up_";
constexpr const char* kArrowDown = "Fx_Status_Posture_Down_";

} // namespace

void EffectManager::OnStartExhaust()
{
    ++_exhaustCount;
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().AnimationUpdate("exhaustion");
    PlaySound(QeE_SOUND_FX_TYPE::SEARCH_EXHAUSTED);
    if (engine::SceneObject* mark = Exhaust.Get())
        mark->SetActive(true);
}

void EffectManager::OnStartLevelUp()
{
    ++_levelUpCount;
    PlaySound(QeE_SOUND_FX_TYPE::EFFECT_LEVELUP);
    // A run still waiting would hide the mark in the middle of the new one, so it is stopped
    // before the next starts.
    if (_levelUp.IsValid())
        StopRoutine(_levelUp);
    _levelUp = StartRoutine(ShowLevelUp());
}

engine::Routine EffectManager::ShowLevelUp()
{
    // Held as a ref because the object may be gone after a wait; it is resolved again before it is
    // hidden.
    engine::Ref<engine::SceneObject> mark = Levelup;
    engine::SceneObject* object = mark.Get();
    if (object == nullptr)
        co_return;
    if (engine::TweenAlpha* fade = object->GetComponent<engine::TweenAlpha>())
        fade->ResetToBeginning();
    object->SetActive(true);
    engine::Ref<engine::ui::UISprite> sprite(object->GetComponent<engine::ui::UISprite>());
    if (engine::ui::UISprite* shown = sprite.Get())
    {
        // A fade left over from a run that was stopped would go on lowering the alpha set on the
        // next line.
        engine::Tweens::Kill(shown);
        shown->SetAlpha(1.0f);
    }
    if (engine::ui::UISpriteAnimation* frames = object->GetComponent<engine::ui::UISpriteAnimation>())
    {
        frames->SetLoop(false);
        frames->SetActiveAtEnd(true);
        frames->ResetToBeginning();
        frames->Play();
    }
    co_await engine::WaitForSeconds{kLevelUpFadeAt};
    if (engine::ui::UISprite* shown = sprite.Get())
        engine::Tweens::Fade(shown, 0.0f, kLevelUpFadeSeconds);
    // Waits out the fade, so the mark is switched off only once it is transparent.
    co_await engine::WaitForSeconds{kLevelUpFadeSeconds};
    if (engine::SceneObject* hidden = mark.Get())
        hidden->SetActive(false);
}

// Here "changed" is the wanted state and "shown" the remembered one. Two calls with true switch
// the mark on once, though the callers still count and play their sound both times. The flag is
// updated even when there is no mark.
void EffectManager::SetRestMark(engine::SceneObject* mark, bool& shown, bool changed)
{
    if (shown == changed)
        return;
    shown = changed;
    if (mark != nullptr)
        mark->SetActive(changed);
}

void EffectManager::OnStartSetRestHp(bool changed)
{
    ++_restHpSteps;
    PlaySound(QeE_SOUND_FX_TYPE::EFFECT_HP);
    SetRestMark(RestHp.Get(), _restHpShown, changed);
}

void EffectManager::OnStartSetRestSt(bool changed)
{
    ++_restStSteps;
    PlaySound(QeE_SOUND_FX_TYPE::EFFECT_STAMINA);
    SetRestMark(RestSt.Get(), _restStShown, changed);
}

void EffectManager::StopRestEffect()
{
    SetRestMark(RestHp.Get(), _restHpShown, false);
    SetRestMark(RestSt.Get(), _restStShown, false);
}

void EffectManager::RestartParticle(engine::ParticleSystem* particle)
{
    if (particle == nullptr)
        return;
    // Stopped first so that a second bite during the effect starts it over.
    if (particle->IsPlaying())
        particle->Stop();
    particle->Play();
}

void EffectManager::PlayEatHP()
{
    ++_eatHpCount;
    RestartParticle(eatHp.Get());
}

void EffectManager::PlayEatSt()
{
    ++_eatStCount;
    RestartParticle(eatSt.Get());
}

void EffectManager::SetPointBeforeChangeStance(float _PrePoint_Atk, float _PrePoint_Dfn)
{
    PrePoint_Atk = _PrePoint_Atk;
    PrePoint_Dfn = _PrePoint_Dfn;
}

void EffectManager::ShowArrow(engine::SceneObject* arrow, bool up)
{
    if (arrow == nullptr)
        return;
    if (engine::ui::UISpriteAnimation* frames = arrow->GetComponent<engine::ui::UISpriteAnimation>())
    {
        // Prefix and first frame are set before the arrow is activated, so it does not appear with
        // the frames of the other direction.
        frames->SetNamePrefix(up ? kArrowUp : kArrowDown);
        frames->ResetToBeginning();
    }
    arrow->SetActive(true);
    if (engine::ui::UISpriteAnimation* frames = arrow->GetComponent<engine::ui::UISpriteAnimation>())
        frames->Play();
}

void EffectManager::SetAttackArrow(bool isAtkUp)
{
    ShowArrow(AttackArrow.Get(), isAtkUp);
}

void EffectManager::SetDefenseArrow(bool isDfnUp)
{
    ShowArrow(DefenseArrow.Get(), isDfnUp);
}

void EffectManager::OnStartStanceEffect(float _CurPoint_Atk, float _CurPont_Dfn)
{
    PlaySound(QeE_SOUND_FX_TYPE::COMMAND_STANCE);
    if (engine::SceneObject* twinkle = Twinkle.Get())
        twinkle->SetActive(true);
    // Compared with the points stored before the change: 10 to 12 gives an up arrow, 10 to 8 a
    // down arrow, and an equal value leaves that arrow as it is.
    if (_CurPoint_Atk != PrePoint_Atk)
        SetAttackArrow(_CurPoint_Atk > PrePoint_Atk);
    if (_CurPont_Dfn != PrePoint_Dfn)
        SetDefenseArrow(_CurPont_Dfn > PrePoint_Dfn);
}
