#include "match/presentation/EffectManager.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/effects/DamageEffect.h"
#include "match/presentation/effects/ExpEffect.h"
#include "match/presentation/effects/ParticleScaleManager.h"
#include "match/presentation/effects/FindItemEffect.h"
#include "match/presentation/effects/KillEffect.h"
#include "match/presentation/effects/LanternFX_PlayControl.h"
#include "match/state/IngameEventManager.h"
#include "resources/sound/QeSoundManager.h"

#include <utility>

namespace
{

engine::Color Rgba(int r, int g, int b, int a)
{
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}

const engine::Color& surprise_Text_color()
{
    static const engine::Color color = Rgba(255, 197, 204, 255);
    return color;
}
const engine::Color& surprise_outline_color()
{
    static const engine::Color color = Rgba(91, 28, 30, 255);
    return color;
}
const engine::Color& find_Text_color()
{
    static const engine::Color color = Rgba(201, 229, 255, 255);
    return color;
}
const engine::Color& find_outline_color()
{
    static const engine::Color color = Rgba(0, 71, 93, 255);
    return color;
}

using engine::Show;

void AnimationUpdate(const char* clip)
{
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().AnimationUpdate(clip);
}

} // namespace

const engine::NamedCallTable* EffectManager::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("ActiveFalseKillEffect", &EffectManager::ActiveFalseKillEffect)}};
    return &table;
}

engine::SceneObject* EffectManager::FindObject(std::string_view name) const
{
    if (engine::SceneObject* found = Owner()->FindDescendant(name))
        return found;
    engine::SceneObject* layer = HighDepthTransform.Get();
    return layer != nullptr ? layer->FindDescendant(name) : nullptr;
}

template <class T> engine::Ref<T> EffectManager::FindPart(std::string_view name) const
{
    engine::SceneObject* object = FindObject(name);
    if (object == nullptr)
        return {};
    if constexpr (std::is_same_v<T, engine::SceneObject>)
        return engine::Ref<T>(object);
    else
        return engine::Ref<T>(object->GetComponent<T>());
}

void EffectManager::_Awake()
{
    SetOption(PanelOptions::Static);
    HighDepthTransform = engine::Ref<engine::SceneObject>(Owner()->FindDescendant(kHighDepthName));

    KillObject = FindPart<engine::SceneObject>("Kill");
    killAnimator = FindPart<engine::Animator>("Kill");
    iconKillCount1 = FindPart<engine::ui::UISprite>("Icon_KillCount1");
    iconKillCount10 = FindPart<engine::ui::UISprite>("Icon_KillCount10");
    assistAnimator = FindPart<engine::Animator>("Assist");
    BattleAppearTextSprite = FindPart<engine::ui::UILabel>("BattleAppearText");
    BattleAppearBGSprite = FindPart<engine::ui::UISprite>("BattleAppearBG");
    Attack_Trap = FindPart<engine::SceneObject>("Attack_Trap");
    HitObj = FindPart<engine::SceneObject>("HitFlash");
    HitSprite = FindPart<engine::ui::UISprite>("HitFlash");
    Exhaust = FindPart<engine::SceneObject>("Exhaust");
    Levelup = FindPart<engine::SceneObject>("Levelup");
    RestHp = FindPart<engine::SceneObject>("RestHp");
    RestSt = FindPart<engine::SceneObject>("RestSt");
    GoCoin = FindPart<ExpEffect>("GoCoin");
    eatHp = FindPart<engine::ParticleSystem>("EatHp");
    eatSt = FindPart<engine::ParticleSystem>("EatSt");
    FindItem = FindPart<FindItemEffect>("FindItem");
    Twinkle = FindPart<engine::SceneObject>("Twinkle");
    AttackArrow = FindPart<engine::SceneObject>("AttackArrow");
    DefenseArrow = FindPart<engine::SceneObject>("DefenseArrow");
    particleScaleManager = FindPart<ParticleScaleManager>("particle_trans");

    InitLantern();
    if (ExpEffect* coin = GoCoin.Get())
        coin->Stop();
}

void EffectManager::OnStartAttackEffect(QeE_WEAPON_TYPE type, bool useSilencer)
{
    if (ParticleScaleManager* particles = particleScaleManager.Get())
        particles->Play(type, useSilencer);
}

void EffectManager::StopAttackEffect()
{
    ++_stopAttackEffectCount;
    if (ParticleScaleManager* particles = particleScaleManager.Get())
        particles->Stop();
}

void EffectManager::OnOpen()
{
    engine::SceneObject* layer = HighDepthTransform.Get();
    engine::ui::UIPanel* panel = layer != nullptr ? layer->GetComponent<engine::ui::UIPanel>() : nullptr;
    if (panel != nullptr && !panel->Enabled())
    {
        panel->SetEnabled(true);
        panel->SetAlpha(1.0f);
    }
}

void EffectManager::OnClose()
{
    engine::SceneObject* layer = HighDepthTransform.Get();
    engine::ui::UIPanel* panel = layer != nullptr ? layer->GetComponent<engine::ui::UIPanel>() : nullptr;
    if (panel != nullptr)
    {
        panel->SetAlpha(0.0f);
        panel->SetEnabled(false);
    }
}

void EffectManager::_OnDestroy()
{
    // The second layer sits under the panel, so one walk clears both.
    for (engine::ParticleSystem* particle : Owner()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particle->Clear(false);
    if (engine::SceneObject* trap = Attack_Trap.Get())
        for (engine::model2d::DeformableMaskController* mask : trap->GetComponentsInChildren<engine::model2d::DeformableMaskController>(true))
            mask->ReleaseRenderTexture();
}

void EffectManager::PlaySound(QeE_SOUND_FX_TYPE type)
{
    if (!_muteSound)
        QeSoundManager::Instance().PlayFx(type);
}

// ---- Kill, assist and the enemy-found banner ----

void EffectManager::OnStartKillEffect(int32_t killCount, bool isMonster)
{
    ++_killEffectCount;
    _lastKillCount = killCount;
    _lastKillMonster = isMonster;
    Show(KillObject.Get(), true);
    KillEffect::ShowKillCount(iconKillCount1.Get(), iconKillCount10.Get(), killCount,
                              isMonster || GuidedMatch::isScripted);
    if (engine::Animator* animator = killAnimator.Get())
        animator->Play(KillEffect::kKillState);
}

void EffectManager::ActiveFalseKillEffect()
{
    Show(KillObject.Get(), false);
}

void EffectManager::ShowAssist()
{
    ++_assistCount;
    if (engine::Animator* animator = assistAnimator.Get())
    {
        Show(animator->Owner(), true);
        animator->Play("Assist");
    }
}

void EffectManager::OnStartBattleAppear(bool flagSurprize)
{
    ++_battleAppearCount;
    _lastBattleAppearSurprise = flagSurprize;
    engine::ui::UILabel* text = BattleAppearTextSprite.Get();
    if (text != nullptr)
    {
        const engine::Color& top = text->GradientTop();
        text->SetGradient(top, flagSurprize ? surprise_Text_color() : find_Text_color());
        text->SetEffectColor(flagSurprize ? surprise_outline_color() : find_outline_color());
        const std::string line = LocalizationDB::Dynamic(flagSurprize ? "적 기습!" : "적 발견!");
        text->SetText("[b]" + line + "[/b]");
    }
    if (engine::ui::UISprite* background = BattleAppearBGSprite.Get())
        background->SetSpriteName(flagSurprize ? "Fx_Battle_Surprise_BG" : "Fx_Battle_Find_BG");
    if (_battleAppear.IsValid())
        StopRoutine(_battleAppear);
    _battleAppear = StartRoutine(flagSurprize ? IeBattleSurprize() : IeBattleApear());
}

engine::Routine EffectManager::IeBattleApear()
{
    engine::ui::UILabel* textWidget = BattleAppearTextSprite.Get();
    engine::ui::UISprite* bgWidget = BattleAppearBGSprite.Get();
    engine::Ref<engine::SceneObject> text(textWidget != nullptr ? textWidget->Owner() : nullptr);
    engine::Ref<engine::SceneObject> background(bgWidget != nullptr ? bgWidget->Owner() : nullptr);
    const std::pair<engine::SceneObject*, float> starts[] = {{text.Get(), -kAppearX}, {background.Get(), kAppearX}};
    for (const auto& [object, x] : starts)
    {
        if (object == nullptr)
            continue;
        engine::Tweens::Kill(object);
        object->SetLocalPosition(engine::Vector3(x, 0.0f, 0.0f));
        object->SetLocalScale(engine::Vector3::One());
        object->SetActive(true);
        if (auto* widget = object->GetComponent<engine::ui::UIWidget>())
        {
            engine::Tweens::Kill(widget);
            widget->SetAlpha(1.0f);
        }
        engine::Tweens::LocalMoveAxis(object, engine::Axis::X, 0.0f, kAppearInSeconds);
    }
    co_await engine::WaitForSeconds{kAppearInSeconds};
    for (engine::SceneObject* object : {text.Get(), background.Get()})
        if (object != nullptr)
            engine::Tweens::LocalMoveAxis(object, engine::Axis::X, kAppearDriftX, kAppearDriftSeconds)
                .SetEase(engine::Ease::InExpo);
    co_await engine::WaitForSeconds{kAppearDriftSeconds};
    if (engine::SceneObject* object = text.Get())
        engine::Tweens::LocalMoveAxis(object, engine::Axis::X, kAppearX, kAppearInSeconds);
    if (engine::SceneObject* object = background.Get())
        engine::Tweens::LocalMoveAxis(object, engine::Axis::X, -kAppearX, kAppearInSeconds);
    // Where they end, a band as wide as the screen still reaches into it (a wide screen shows
    // more): gone by, both are hidden.
    co_await engine::WaitForSeconds{kAppearInSeconds};
    for (engine::SceneObject* object : {text.Get(), background.Get()})
        if (object != nullptr)
            object->SetActive(false);
}

engine::Routine EffectManager::IeBattleSurprize()
{
    engine::Ref<engine::ui::UILabel> textWidget = BattleAppearTextSprite;
    engine::Ref<engine::ui::UISprite> bgWidget = BattleAppearBGSprite;
    if (engine::ui::UILabel* text = textWidget.Get())
    {
        engine::SceneObject* object = text->Owner();
        engine::Tweens::Kill(object);
        engine::Tweens::Kill(text);
        object->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        object->SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
        object->SetActive(true);
        text->SetAlpha(0.0f);
        engine::Tweens::Scale(object, 1.0f, 0.05);
        engine::Tweens::Fade(text, 1.0f, 0.05);
    }
    if (engine::ui::UISprite* background = bgWidget.Get())
    {
        engine::SceneObject* object = background->Owner();
        engine::Tweens::Kill(object);
        engine::Tweens::Kill(background);
        object->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        object->SetLocalScale(engine::Vector3(1.0f, 0.0f, 1.0f));
        object->SetActive(true);
        background->SetAlpha(1.0f);
    }
    co_await engine::WaitForSeconds{0.05};
    if (engine::ui::UILabel* text = textWidget.Get())
        engine::Tweens::PunchPosition(text->Owner(), engine::Vector3(30.0f, 30.0f, 0.0f), 0.3, 16, 1.0f);
    if (engine::ui::UISprite* background = bgWidget.Get())
        engine::Tweens::Scale(background->Owner(), engine::Vector3(1.0f, 1.0f, 1.0f), 0.1);
    co_await engine::WaitForSeconds{0.5};
    if (engine::ui::UISprite* background = bgWidget.Get())
    {
        engine::Tweens::Scale(background->Owner(), engine::Vector3(1.0f, 0.0f, 1.0f), 0.5);
        engine::Tweens::Fade(background, 0.0f, 0.5);
    }
    if (engine::ui::UILabel* text = textWidget.Get())
        engine::Tweens::Fade(text, 0.0f, 0.5);
}

// ---- Hits and the trap ----

void EffectManager::ShowHitFlash(float scale, float toScale, double scaleSeconds, double fadeInSeconds)
{
    engine::SceneObject* hit = HitObj.Get();
    if (hit == nullptr)
        return;
    Show(hit, true);
    engine::Tweens::Kill(hit);
    hit->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
    engine::Tweens::Scale(hit, toScale, scaleSeconds);
    if (engine::ui::UISprite* sprite = HitSprite.Get())
    {
        engine::Tweens::Kill(sprite);
        sprite->SetAlpha(0.0f);
        engine::Tweens::Fade(sprite, 1.0f, fadeInSeconds);
    }
}

void EffectManager::OnStartHitEffect(bool flagAttack)
{
    ++_hitEffectCount;
    _lastHitAttacked = flagAttack;
    if (HitObj.Get() == nullptr)
        return;
    Show(HitObj.Get(), true);
    if (engine::ui::UISprite* sprite = HitSprite.Get())
        sprite->SetSpriteName(flagAttack ? "Fx_Battle_Attacked" : "Fx_Battle_Hit");
    (void)StartRoutine(IeHitEffect(flagAttack));
}

engine::Routine EffectManager::IeHitEffect(bool flagAttack)
{
    if (flagAttack)
        ShowHitFlash(1.0f, 1.1f, 1.1, 0.2);
    else
        ShowHitFlash(2.0f, 1.0f, 0.2, 0.2);
    co_await engine::WaitForSeconds{0.2};
    if (engine::ui::UISprite* sprite = HitSprite.Get())
        engine::Tweens::Fade(sprite, 0.0f, 0.3);
    co_await engine::WaitForSeconds{0.3};
    Show(HitObj.Get(), false);
}

void EffectManager::OnStartHitEffect_Loop(float _Time)
{
    if (HitObj.Get() == nullptr)
        return;
    (void)StartRoutine(IeHitEffect_Loop(_Time));
}

engine::Routine EffectManager::IeHitEffect_Loop(float time)
{
    ShowHitFlash(1.0f, 1.1f, 1.1, 0.2);
    co_await engine::WaitForSeconds{0.2};
    if (engine::SceneObject* hit = HitObj.Get())
        engine::Tweens::PunchPosition(hit, engine::Vector3(10.0f, 10.0f, 0.0f), time, 10, 0.0f, true);
    co_await engine::WaitForSeconds{time};
    if (engine::ui::UISprite* sprite = HitSprite.Get())
        engine::Tweens::Fade(sprite, 0.0f, 3.0);
    co_await engine::WaitForSeconds{3.0};
    Show(HitObj.Get(), false);
}

void EffectManager::OnStartTrapEffect(int32_t Damage, std::function<void()> callback)
{
    _trapDamage = Damage;
    ++_trapEffectCount;
    if (_trapEffect.IsRunning())
    {
        // The earlier trap's callback ends its blur; it is owed even when a new trap cuts it.
        StopRoutine(_trapEffect);
        FinishTrap();
    }
    _trapCallback = std::move(callback);
    _trapShown = true;
    if (!Owner()->ActiveInHierarchy())
    {
        // A hidden layer runs no sequence; the callback must still end the blur.
        QeLogger::LogWarning("[EffectManager.OnStartTrapEffect] the effect layer is hidden: the trap ends at once");
        FinishTrap();
        return;
    }
    _trapEffect = StartRoutine(ShowTrapEffect(Damage));
}

bool EffectManager::IsPlayingTrap() const
{
    if (const engine::SceneObject* trap = Attack_Trap.Get())
        return trap->ActiveSelf();
    return _trapShown && _trapEffect.IsRunning();
}

engine::Routine EffectManager::ShowTrapEffect(int32_t damage)
{
    engine::ui::UIWidget* trapWidget = nullptr;
    if (engine::SceneObject* trap = Attack_Trap.Get())
    {
        trap->SetActive(true);
        trapWidget = trap->GetComponent<engine::ui::UIWidget>();
        if (trapWidget != nullptr)
        {
            engine::Tweens::Kill(trapWidget);
            trapWidget->SetAlpha(0.0f);
            engine::Tweens::Fade(trapWidget, 1.0f, 0.2);
        }
    }
    engine::Ref<engine::ui::UIWidget> trapFade(trapWidget);
    co_await engine::WaitForSeconds{0.5};

    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->RotateEffect(4.0f);
    co_await engine::WaitForSeconds{0.15};

    ShowHitFlash(1.0f, 1.1f, 1.1, 0.15);
    if (DamageEffect* numbers = DamageEffect::Instance())
        numbers->SetHitDamage(damage, false, true);
    AnimationUpdate("damage");
    co_await engine::WaitForSeconds{0.2};

    PlaySound(QeE_SOUND_FX_TYPE::SEARCH_TRAP);
    co_await engine::WaitForSeconds{0.2};

    if (engine::ui::UISprite* sprite = HitSprite.Get())
        engine::Tweens::Fade(sprite, 0.0f, 0.3);
    if (engine::ui::UIWidget* widget = trapFade.Get())
        engine::Tweens::Fade(widget, 0.0f, 0.5);
    co_await engine::WaitForSeconds{0.5};

    FinishTrap();
}

void EffectManager::FinishTrap()
{
    // Hidden before the callback runs, so that a trap the callback starts is not hidden with it.
    std::function<void()> callback = std::move(_trapCallback);
    _trapCallback = nullptr;
    _trapShown = false;
    Show(Attack_Trap.Get(), false);
    Show(HitObj.Get(), false);
    if (callback)
        callback();
}
