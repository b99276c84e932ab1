#pragma once

#include "engine/reflect/Enum.h"
#include "match/state/BattleUserInfo.h"
#include "match/state/IngameEvent.h"
#include "data/tables/SkillEnums.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchEnums.h"

#include "model/records/MatchEnums.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class ItemData;

class CharacterSkillContext;
class ItemSkillContext;
class SkillData;
class StatusEffectContext;


class ItemData;

// The kinds of action-log line.
VH_ENUM(AllLogType, int32_t, LOG = 0, EMOJI = 1)

// The match event bus: the contexts, replies and notifications raise it; panels subscribe. One per
// match root. Main thread only.
class IngameEventManager
{
public:
    // delta, current, max.
    IngameEvent<float, float, float> OnUpdateCharacterHealth;
    // level, experience percentage, level-up.
    IngameEvent<int32_t, float, bool> OnUpdateCharacterLevelAndExp;
    // type, message, emoji.
    IngameEvent<AllLogType, std::string, std::string> OnActionLog;
    // A character animation clip ("E_failed").
    IngameEvent<std::string> OnAnimationUpdate;

    // The player's area changed (the new area).
    IngameEvent<int32_t> OnUpdateCurrentField;
    // A new record of the player's character was applied.
    IngameEvent<> OnUpdateFieldCharacter;
    IngameEvent<> OnUpdateEquipments;
    // nickname, muted.
    IngameEvent<std::string, bool> OnUpdateMute;
    // Area effects end at once (an area move starts).
    IngameEvent<> OnFieldEffectForceDeactivated;
    // A character animation trigger ("idle").
    IngameEvent<std::string> OnAnimationSetTrigger;

    void MakeActionLog(AllLogType type, const std::string& message, const std::string& emoji)
    {
        OnActionLog.Invoke(type, message, emoji);
    }
    void AnimationUpdate(const std::string& clip) { OnAnimationUpdate.Invoke(clip); }
    void FieldEffectForceDeactivated() { OnFieldEffectForceDeactivated.Invoke(); }
    void AnimationSetTrigger(const std::string& trigger) { OnAnimationSetTrigger.Invoke(trigger); }




    // ---- Skills, effects, area statuses and the character's figures ----

    // skill row, stack, max stack (raised on every stack update).
    IngameEvent<const SkillData*, int32_t, int32_t> OnUpdateSkillStack;
    // skill row, stack, duration, initial duration.
    IngameEvent<const SkillData*, int32_t, float, float> OnStartSkillDuration;
    // skill row, cool-down, initial cool-down, stack, max stack.
    IngameEvent<const SkillData*, float, float, int32_t, int32_t> OnStartSkillCooltime;
    // The shown state of a skill changed (or charges remain). The context lives as long as the
    // player context.
    IngameEvent<CharacterSkillContext*> OnUpdateSkillStatus;
    // skill row, name, icon.
    IngameEvent<const SkillData*, std::string, std::string> OnChangeSkillButton;
    IngameEvent<ItemSkillContext*> OnItemSkillActivated;
    IngameEvent<ItemSkillContext*> OnItemSkillUpdated;
    IngameEvent<ItemSkillContext*> OnItemSkillDeactivated;
    IngameEvent<StatusEffectContext*> OnStatusEffectActivated;
    IngameEvent<StatusEffectContext*> OnStatusEffectUpdated;
    // The effect's skill id: it ended (locally or on the server's word).
    IngameEvent<int32_t> OnStatusEffectDeactivated;
    // A transforming effect of the own character became active.
    IngameEvent<StatusEffectContext*> OnStatusEffectTransform;
    IngameEvent<Varnholt::Model::FieldStatusNoti> OnFieldStatusActivated;
    IngameEvent<Varnholt::Model::FieldStatusNoti> OnFieldStatusDeactivated;
    IngameEvent<Varnholt::Model::FieldStatusNoti> OnFieldEffectDeactivated;
    // skill id, duration, log kind: a specialty's effect to play.
    IngameEvent<int32_t, float, SkillLogNotiType> OnSpecialtyLogEffect;
    // delta, current, max.
    IngameEvent<float, float, float> OnUpdateCharacterStamina;
    // offence, defence.
    IngameEvent<float, float> OnUpdateCharacterOffenceAndDeffence;
    IngameEvent<float, float> OnUpdateBattleAbility;
    IngameEvent<Varnholt::Model::HealthStatus> OnUpdateHealthStatus;

    void UpdateHealthStatus(Varnholt::Model::HealthStatus status) { OnUpdateHealthStatus.Invoke(status); }
    void StatusEffectDeactivated(int32_t skillId) { OnStatusEffectDeactivated.Invoke(skillId); }
    void FieldStatusActivated(const Varnholt::Model::FieldStatusNoti& noti) { OnFieldStatusActivated.Invoke(noti); }
    void FieldStatusDeactivated(const Varnholt::Model::FieldStatusNoti& noti)
    {
        OnFieldStatusDeactivated.Invoke(noti);
    }
    void FieldEffectDeactivated(const Varnholt::Model::FieldStatusNoti& noti)
    {
        OnFieldEffectDeactivated.Invoke(noti);
    }
    void SpecialtyLogEffect(int32_t skillId, float duration, SkillLogNotiType type)
    {
        OnSpecialtyLogEffect.Invoke(skillId, duration, type);
    }

    // ---- Area: night, restrictions and what the player knows of the others ----

    // Night (true) or day.
    IngameEvent<bool> OnDayAndNightUpdated;
    // The areas restricted now and those announced next.
    IngameEvent<std::vector<int32_t>, std::vector<int32_t>> OnUpdateRestrictedField;
    // The areas' mini-map state changed.
    IngameEvent<> OnFieldUpdate;
    // The records of the other players changed.
    IngameEvent<> OnEnemyUpdated;
    // A weapon type's familiarity changed (the type, the new value).
    IngameEvent<QeE_WEAPON_TYPE, float> OnUpdateFamiliarity;

    void UpdateField() { OnFieldUpdate.Invoke(); }

    // ---- Scouting ----
    // The mini-map's object icons changed (a location answer).
    IngameEvent<> OnUpdateFieldIcon;
    // The radar's per-area counts changed.
    IngameEvent<> OnUpdateFieldRader;

    // ---- Item use ----
    // An item was used: its row, the health and the stamina it gave.
    IngameEvent<const ItemData*, float, float> OnUseItem;
    void UseItem(const ItemData* item, float increaseHealth, float increaseStamina)
    {
        OnUseItem.Invoke(item, increaseHealth, increaseStamina);
    }

    // ---- Fights ----
    // A cast skill hit the player (its code).
    IngameEvent<int32_t> OnDamaged;
    // The player's side of a running fight changed (another player's attack arrived).
    IngameEvent<> OnUpdateBattle;
    // A fight view opened or ended, with how it was opened.
    IngameEvent<BattleMode> OnStartBattle;
    IngameEvent<BattleMode> OnEndBattle;
    // A wound was added to the player.
    IngameEvent<WoundType> OnAddWound;

    void Damaged(int32_t skillId) { OnDamaged.Invoke(skillId); }
    void UpdateBattle() { OnUpdateBattle.Invoke(); }

    // ---- Team revival ----
    // The player's skill states and status effects start over from these (a revived character).
    IngameEvent<std::vector<Varnholt::Model::SkillStatus>, std::vector<Varnholt::Model::StatusEffect>> OnResetStatus;
    void ResetStatus(const std::vector<Varnholt::Model::SkillStatus>& skills,
                     const std::vector<Varnholt::Model::StatusEffect>& effects)
    {
        OnResetStatus.Invoke(skills, effects);
    }

    // ---- Team modes, and the notice line every match shows ----

    // A notice line for the HUD.
    IngameEvent<std::string> OnSendNotiMsg;
    void SendNotiMsg(const std::string& message) { OnSendNotiMsg.Invoke(message); }

    // The team-mates' records changed.
    IngameEvent<> OnUpdateAllTeamPlayers;
    // The own team's score, then the other team's.
    IngameEvent<int32_t, int32_t> OnUpdateTeamScore;
    // The shared team inventory, whole.
    IngameEvent<const std::vector<Varnholt::Model::TeamInvenBox>&> OnUpdateTeamInventory;
    // An animal's skill hit the player.
    IngameEvent<Varnholt::Model::MonsterDebuffResult::MonsterDebuff> OnMonsterEffectActivate;

    void MonsterEffectActivate(Varnholt::Model::MonsterDebuffResult::MonsterDebuff debuff)
    {
        OnMonsterEffectActivate.Invoke(debuff);
    }
};
