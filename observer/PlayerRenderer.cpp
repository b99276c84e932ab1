/*
 * Plays a figure's named animations along with their sounds, damage mark and weapon effects. A
 * play goes through the skin renderer, which passes the state to run to a callback; without a skin
 * renderer the animator gets the name directly. Update watches _aniName and _endCallback and, once
 * that state has run through, plays kReturnState and then calls back. Reset takes effect a frame
 * later through _pendingReset, which a new play cancels. Awake looks the parts up, and they are
 * checked again at each use because any of them may be missing.
 */
#include "observer/PlayerRenderer.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/IngameSkinRenderer.h"
#include "observer/PlayerActionUI.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/sound/QeSoundManager.h"

#include <optional>
#include <utility>

// Awake searches for the action panel by the path read here, so the properties have to be read
// before it runs.
void PlayerRenderer::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("actionUI", _actionUIPath);
}

void PlayerRenderer::Awake()
{
    animator = Owner()->GetComponent<engine::Animator>();
    skinRenderer = Owner()->GetComponentInChildren<IngameSkinRenderer>(true);
    if (engine::SceneObject* effects = Owner()->Find("Fx"))
    {
        const std::vector<engine::SceneObject*> children = effects->Children();
        // The effects are taken by child position, so the order of the children under "Fx" must
        // match the numbers FxIndex returns. Children beyond the size of fx are ignored.
        for (size_t i = 0; i < children.size() && i < fx.size(); ++i)
            fx[i] = engine::Ref<engine::ParticleSystem>(children[i]->GetComponent<engine::ParticleSystem>());
    }
    // The exact path is tried first; the search through all descendants is the fallback for a
    // panel that sits deeper.
    engine::SceneObject* panel = Owner()->Find(_actionUIPath);
    if (panel == nullptr)
        panel = Owner()->FindDescendant(_actionUIPath);
    if (panel != nullptr)
        actionUI = panel->GetComponent<PlayerActionUI>();
}

void PlayerRenderer::PlayState(const std::string& state)
{
    engine::Animator* motion = animator.Get();
    if (motion == nullptr)
        return;
    motion->Play(state, -1, 0.0f);
    // The figures draw nothing of their state: the development log says what the stage plays.
    QeLogger::Debug("[PlayerRenderer] " + Owner()->Name() + " plays " + state);
}

void PlayerRenderer::PlayThroughSkin(const std::string& anim, std::function<void()> callback, bool target)
{
    // A play replaces a reset still waiting for its frame: the reset would wipe the new play.
    if (_pendingReset.IsRunning())
        StopRoutine(_pendingReset);
    _aniName = anim;
    // A play that replaces an unfinished one also replaces its callback, and the earlier callback
    // is not called.
    _endCallback = std::move(callback);
    isAttack = anim == "Attack";
    IngameSkinRenderer* picture = skinRenderer.Get();
    if (picture == nullptr)
    {
        PlayState(anim);
        return;
    }
    // The skin renderer may call back after the figure is gone, so the lambda holds a Ref and
    // checks it instead of capturing this.
    engine::Ref<PlayerRenderer> self(this);
    picture->SpectatorMode_Play(target, anim,
                                [self](std::string state)
                                {
                                    if (PlayerRenderer* figure = self.Get())
                                        figure->PlayState(state);
                                });
}

void PlayerRenderer::Play(bool isMonster, int64_t code, const std::string& anim,
                          std::function<void()> callback)
{
    Play(anim, std::move(callback));
    PlaySound(isMonster, code, anim);
}

void PlayerRenderer::Play(const std::string& anim, std::function<void()> callback)
{
    PlayThroughSkin(anim, std::move(callback), true);
}

void PlayerRenderer::Update()
{
    engine::Animator* motion = animator.Get();
    if (_aniName.empty() || !_endCallback || motion == nullptr)
        return;
    // Both conditions are needed: until the animator has switched to the awaited state, its
    // normalized time belongs to the state before. A value of 1.0 means the state has played
    // through once.
    if (motion->CurrentState(0) != _aniName || motion->NormalizedTime(0) < 1.0f)
        return;
    // "Return" plays before the callback runs, so that a play the callback starts stands.
    std::function<void()> callback = std::exchange(_endCallback, {});
    _aniName.clear();
    // This play sets _aniName again but leaves _endCallback empty, so Update stops at its first
    // check and "Return" triggers no further end.
    Play(kReturnState, {});
    callback();
}

void PlayerRenderer::PlaySound(bool isMonster, int64_t code, const std::string& anim)
{
    std::optional<QeE_CHARACTER_SITUATION> situation;
    if (anim == "Encounter")
        situation = QeE_CHARACTER_SITUATION::MEET;
    else if (anim == "Attack")
        situation = QeE_CHARACTER_SITUATION::ATTACK;
    else if (anim == "Damage")
        situation = QeE_CHARACTER_SITUATION::HIT;
    // Animations other than the three above make no sound.
    if (!situation)
        return;
    // For a monster, code is its sound code and 0 means silence; for a player it is the key into
    // the watched players.
    if (isMonster)
    {
        if (code != 0)
            QeSoundManager::Instance().PlayMonsterSound(static_cast<int32_t>(code), *situation, false);
        return;
    }
    SpectatorContext* context = Spectator::Context();
    // Knows is asked before GetPlayer because the player it returns is used directly.
    if (context == nullptr || !context->AllPlayer().Knows(code))
        return;
    const SpectatorPlayer* player = context->AllPlayer().GetPlayer(code);
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player->info.characterClass, *situation,
                                         player->info.voiceName, false);
}

// Turns on the named Bool parameter and turns all the others off, so at most one is set at a time.
// A name the controller lacks clears them all.
void PlayerRenderer::SetOnlyBool(const std::string& name)
{
    engine::Animator* motion = animator.Get();
    if (motion == nullptr || motion->Controller() == nullptr)
        return;
    for (const engine::AnimatorParameter& parameter : motion->Controller()->parameters)
        if (parameter.type == engine::AnimatorParameterType::Bool)
            motion->SetBool(parameter.name, parameter.name == name);
}

void PlayerRenderer::SetTrigger(Varnholt::Spectator::Enum::Trigger trigger)
{
    const IngameSkinRenderer* picture = skinRenderer.Get();
    // The parameter name depends on how the figure is drawn; without a skin renderer it counts as
    // TEXTURE.
    SetOnlyBool(TriggerExtension::GetID(trigger, picture != nullptr ? picture->RenderType()
                                                                    : SkinRenderer::SkinRenderType::TEXTURE));
}

// Gives the position in fx, and so the child under "Fx": STAB gives 5, the sixth child. Weapon
// types not listed share position 4, just as WeaponSound gives them the punch sound.
int PlayerRenderer::FxIndex(QeE_WEAPON_TYPE weaponType)
{
    switch (weaponType)
    {
    case QeE_WEAPON_TYPE::BLUNT:
        return 0;
    case QeE_WEAPON_TYPE::BOW:
        return 1;
    case QeE_WEAPON_TYPE::BLADE:
        return 2;
    case QeE_WEAPON_TYPE::GUN:
        return 3;
    case QeE_WEAPON_TYPE::STAB:
        return 5;
    case QeE_WEAPON_TYPE::THROW:
        return 6;
    default:
        return 4;
    }
}

QeE_SOUND_FX_TYPE PlayerRenderer::WeaponSound(QeE_WEAPON_TYPE weaponType)
{
    switch (weaponType)
    {
    case QeE_WEAPON_TYPE::BLUNT:
        return QeE_SOUND_FX_TYPE::WEAPON_BLUNT;
    case QeE_WEAPON_TYPE::BOW:
        return QeE_SOUND_FX_TYPE::WEAPON_BOW;
    case QeE_WEAPON_TYPE::BLADE:
        return QeE_SOUND_FX_TYPE::WEAPON_BLADE;
    case QeE_WEAPON_TYPE::GUN:
        return QeE_SOUND_FX_TYPE::WEAPON_GUN;
    case QeE_WEAPON_TYPE::STAB:
        return QeE_SOUND_FX_TYPE::WEAPON_PIERCE;
    case QeE_WEAPON_TYPE::THROW:
        return QeE_SOUND_FX_TYPE::WEAPON_THROW;
    default:
        return QeE_SOUND_FX_TYPE::WEAPON_PUNCH;
    }
}

void PlayerRenderer::SetDamage(int32_t damage, bool critical, bool isGuard, QeE_WEAPON_TYPE weaponType,
                               bool ignore)
{
    PlayerActionUI* panel = actionUI.Get();
    if (panel == nullptr)
        return;
    engine::Ref<PlayerRenderer> self(this);
    // The panel takes isGuard before critical, the reverse of this method's order. Both are bool,
    // so the compiler would not report a swap.
    panel->SetDamage(damage, isGuard, critical,
                     [self, weaponType, ignore]
                     {
                         PlayerRenderer* figure = self.Get();
                         // With ignore set, the damage mark still appears and only the weapon's
                         // effect and sound are left out. The figure is checked again because it
                         // may have been destroyed or switched off before the mark calls back.
                         if (ignore || figure == nullptr || !figure->IsActiveAndEnabled())
                             return;
                         figure->StartRoutine(figure->WeaponEffect(weaponType));
                     });
}

engine::Routine PlayerRenderer::WeaponEffect(QeE_WEAPON_TYPE weaponType)
{
    co_await engine::WaitForSeconds{kWeaponEffectDelay};
    // The sound below plays even when this weapon has no particle effect.
    if (engine::ParticleSystem* effect = fx[static_cast<size_t>(FxIndex(weaponType))].Get())
        effect->Play();
    QeSoundManager::Instance().PlayFx(WeaponSound(weaponType));
}

void PlayerRenderer::Reset()
{
    // With no animation set there is nothing to undo, and the action panel is left as it is too.
    if (_aniName.empty())
        return;
    // An inactive figure gets no routine; its name is cleared at once, which also stops Update
    // from waiting for the end.
    if (IsActiveAndEnabled())
    {
        if (_pendingReset.IsRunning())
            StopRoutine(_pendingReset);
        _pendingReset = StartRoutine(ResetRoutine());
    }
    else
        _aniName.clear();
    if (PlayerActionUI* panel = actionUI.Get())
        panel->Reset();
}

engine::Routine PlayerRenderer::ResetRoutine()
{
    // The frame's wait gives a play started right after Reset the chance to stop this routine
    // before it touches the animator.
    co_await engine::NextFrame{};
    PlayState(kResetState);
    // With the name empty, Update no longer acts on a callback left from the interrupted play.
    _aniName.clear();
}

void PlayerRenderer::SetSkin(int32_t skinCode, bool rigged, bool isDead)
{
    IngameSkinRenderer* picture = skinRenderer.Get();
    if (picture == nullptr)
        return;
    picture->SetSkin(skinCode, rigged, false, true);
    // Gray is only ever switched on here; for a living player GrayScale is not called, so turning
    // it off takes a separate GrayScale(false).
    if (isDead)
        picture->GrayScale(true);
}

void PlayerRenderer::SetMonsterSkin(int32_t monsterClass)
{
    if (IngameSkinRenderer* picture = skinRenderer.Get())
        picture->SetMonsterSkin(monsterClass);
}

void PlayerRenderer::UpdateHealthStatus(float hp, float maxhp)
{
    IngameSkinRenderer* picture = skinRenderer.Get();
    if (picture == nullptr)
        return;
    // A maximum of 0 or less (a record not yet filled) would give NaN or infinity: full health.
    picture->UpdateHealthStatus(maxhp > 0.0f ? hp / maxhp : 1.0f);
}

void PlayerRenderer::GrayScale(bool isDead)
{
    if (IngameSkinRenderer* picture = skinRenderer.Get())
        picture->GrayScale(isDead);
}
