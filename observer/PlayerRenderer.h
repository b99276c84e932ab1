#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/MatchEnums.h"
#include "observer/ObserverTrigger.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class IngameSkinRenderer;
class PlayerActionUI;
namespace engine
{
class Animator;
class ParticleSystem;
class SceneObject;
} // namespace engine

// A figure on the observer's centre stage. The animator on its object plays the stage's states
// ("Attack", "Damage", "Encounter", "Return", "Exit", "Chase", "Reset", "Live2D_Attack",
// "Live2D_Damage") and holds the reaction bools ("me", "me_rigged", "enemy", "enemy_rigged",
// "anyone"); the picture is the IngameSkinRenderer under it, which turns a motion into the state
// to play (a model skin plays its own attack and hit); the action panel is the descendant
// "ActionPanel" (property "actionUI"); the seven weapon effects are the particle systems of the children of
// "Fx", in order: blunt, bow, blade, gun, punch, stab, throw.
//
// A play started with a callback ends when layer 0's state is the one asked and has played to
// its end: "Return" plays, then the callback runs once. Main thread only.
class PlayerRenderer : public engine::Component
{
public:
    static constexpr int kFxCount = 7;
    static constexpr const char* kReturnState = "Return";
    static constexpr const char* kResetState = "Reset";
    // The weapon effect starts this long after the damage mark calls back.
    static constexpr double kWeaponEffectDelay = 0.01;

    engine::Ref<engine::Animator> animator;
    engine::Ref<IngameSkinRenderer> skinRenderer;
    std::array<engine::Ref<engine::ParticleSystem>, kFxCount> fx;
    engine::Ref<PlayerActionUI> actionUI;
    bool isAttack = false;

    virtual void SetTrigger(Varnholt::Spectator::Enum::Trigger trigger);
    // Plays `anim` and its sound: `code` is a monster class when `isMonster`, else a user number
    // of the watched match.
    virtual void Play(bool isMonster, int64_t code, const std::string& anim, std::function<void()> callback);
    // Plays `anim` without sound.
    virtual void Play(const std::string& anim, std::function<void()> callback);
    // "Encounter", "Attack" and "Damage" sound the monster's or the player's line (MEET, ATTACK,
    // HIT); nothing for other motions, monster class 0 or a player the session does not know.
    static void PlaySound(bool isMonster, int64_t code, const std::string& anim);
    // The damage number; unless `ignore`, the weapon's effect and sound follow the number.
    void SetDamage(int32_t damage, bool critical, bool isGuard, QeE_WEAPON_TYPE weaponType, bool ignore);
    // A running play ends a frame later with "Reset"; the action panel clears at once. Nothing
    // on an idle figure.
    void Reset();
    void SetSkin(int32_t skinCode, bool rigged, bool isDead);
    void SetMonsterSkin(int32_t monsterClass);
    // The low-health tint from hp / maxhp; a maximum of 0 or less shows full health.
    void UpdateHealthStatus(float hp, float maxhp);
    void GrayScale(bool isDead);

    [[nodiscard]] static int FxIndex(QeE_WEAPON_TYPE weaponType);
    [[nodiscard]] static QeE_SOUND_FX_TYPE WeaponSound(QeE_WEAPON_TYPE weaponType);
    [[nodiscard]] const std::string& p_aniName() const { return _aniName; }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void Update() override;
    // Keeps what is played, then asks the picture for the state (with the picture's target
    // flag) and plays it; without a picture the motion's own name plays.
    void PlayThroughSkin(const std::string& anim, std::function<void()> callback, bool target);
    void PlayState(const std::string& state);
    // Sets each bool parameter of the animator, `name` true and the others false.
    void SetOnlyBool(const std::string& name);

    std::string _aniName;
    std::function<void()> _endCallback;
    std::string _actionUIPath = "ActionPanel";

private:
    engine::Routine ResetRoutine();
    engine::Routine WeaponEffect(QeE_WEAPON_TYPE weaponType);

    engine::Routine _pendingReset;
};
