#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "model/records/FightInfo.h"
#include "model/records/MatchEnums.h"
#include "observer/ObserverTrigger.h"

#include <cstdint>

class EnemyPlayerRenderer;
class PlayerRenderer;
class KillEffect;
class SpectatePlayerEffect;
class TargetPlayerRenderer;
namespace engine
{
class Animator;
class SceneObject;
} // namespace engine
namespace Varnholt::Model::Spectator
{
struct BattleActionSet;
struct UnitInfo;
} // namespace Varnholt::Model::Spectator

// The one-player view's centre stage: the watched player's figure ("Target", a
// TargetPlayerRenderer) and an opponent's ("Enemy", an EnemyPlayerRenderer) act out the replayed
// actions, with the effects around the watched figure ("Effect", SpectatePlayerEffect), the kill
// banner ("Kill") and the assist mark ("Assist", an animator with the state "Assist"). The target
// rests at x 0 and fights at -180; the opponent waits off stage at 1100 and fights at 180. Main
// thread only; its area subscription lives while it is enabled.
class SpectateDetailCenterUI : public engine::Component
{
public:
    void Init();
    void AniReset();
    void Reset(Varnholt::Spectator::Enum::Trigger trigger);
    void ChangeField(int32_t fieldType);
    void StartSearch(const Varnholt::Model::Spectator::BattleActionSet& set);
    void ChangeEnemySkin(const Varnholt::Model::Spectator::UnitInfo& unit);
    void Dead();
    void Attack(const Varnholt::Model::Spectator::BattleActionSet& set);
    void TargetAttackFailed();
    void TargetAttackSuccess(bool isMonster, int64_t code, int32_t damage,
                             Varnholt::Model::FightAddtionalEffect effect, QeE_WEAPON_TYPE weaponType);
    void Hit(const Varnholt::Model::Spectator::BattleActionSet& set);
    void EnemyAmbush(bool isMonster, int64_t code, int32_t damage,
                     Varnholt::Model::FightAddtionalEffect effect, QeE_WEAPON_TYPE weaponType);
    [[nodiscard]] static bool GetNoWeaponMotion(const Varnholt::Model::Spectator::BattleActionSet& set);
    void TargetDamaged(int32_t damage, Varnholt::Model::FightAddtionalEffect effect,
                       QeE_WEAPON_TYPE weaponType);
    void TargetTrap(int32_t damage);
    void TargetExit();
    void Encounter(bool isMonster, int64_t code);
    void StartRest(int32_t code);
    void TryHacking();
    void ActiveSkill(int32_t skillCode);
    void UseItem(int32_t itemCode);
    void StartKillEffect();
    void StartKillEffect(int32_t killCount, bool isMonster);
    void ShowAssist();

    [[nodiscard]] TargetPlayerRenderer* p_target() const { return target.Get(); }
    [[nodiscard]] EnemyPlayerRenderer* p_enemy() const { return enemy.Get(); }
    [[nodiscard]] SpectatePlayerEffect* p_effect() const { return effect.Get(); }
    [[nodiscard]] KillEffect* p_kill() const { return kill.Get(); }
    [[nodiscard]] int64_t p_targetUserNum() const { return targetUserNum; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetX(engine::SceneObject* object, float x);
    void FightPositions();
    static void ShowDamage(PlayerRenderer* figure, int32_t damage,
                           Varnholt::Model::FightAddtionalEffect effect, QeE_WEAPON_TYPE weaponType);
    void SetEnemyName(bool isMonster, int64_t code);

    engine::Ref<SpectatePlayerEffect> effect;
    engine::Ref<TargetPlayerRenderer> target;
    engine::Ref<EnemyPlayerRenderer> enemy;
    engine::Ref<KillEffect> kill;
    engine::Ref<engine::Animator> assistAnimator;
    int64_t targetUserNum = 0;
    engine::Subscription _fieldSubscription;
};
