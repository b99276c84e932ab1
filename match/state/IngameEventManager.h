#pragma once

#include "data/tables/SkillEnums.h"
#include "engine/reflect/Enum.h"
#include "match/state/BattleUserInfo.h"
#include "match/state/IngameEvent.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CharacterSkillContext;
class ItemData;
class ItemSkillContext;
class SkillData;
class StatusEffectContext;

namespace Varnholt::Model
{
struct ReviveProgressNoti;
struct UpdateTeamSearchResultNoti;
} // namespace Varnholt::Model

// The kinds of action-log line: a finished text, or a sender's part and an emoji picture.
VH_ENUM(AllLogType, int32_t, LOG = 0, EMOJI = 1)

// The event hub of one running match: the contexts, the session's replies and notifications and
// the fight view raise its events; panels, presentation objects and the skill contexts subscribe.
// It holds nothing but its subscriber lists and decides nothing. One per match root: a new root
// makes a new, empty bus, so handlers left on the old one are never reached again. Main thread
// only (asserted in development builds); see IngameEvent for what a raise guarantees.
//
// Each event has one raising operation; a few of them trace first (empty in a release build).
// Records that may be absent travel as pointers and are passed on as they are.
class IngameEventManager
{
public:
    // ---- Handler types (several events share one) ----
    using BattleEventHandler = IngameEvent<BattleMode, const BattleUserInfo*>::Handler;
    using BattleUpdateEventHandler = IngameEvent<>::Handler;
    using UseItemHandler = IngameEvent<const ItemData*, float, float>::Handler;
    using UpdateCharacterLevelHandler = IngameEvent<int32_t, float, bool>::Handler;
    using UpdateCharacterOffenceAndDeffenceHandler = IngameEvent<float, float>::Handler;
    using EquipmentsUpdatedHandler = IngameEvent<const Varnholt::Model::Equipments*>::Handler;
    using UpdateCharacterVitalHandler = IngameEvent<float, float, float>::Handler;
    using UpdateInventoryHandler = IngameEvent<const Varnholt::Model::Inventory*>::Handler;
    using UpdateHealthStatusHandler = IngameEvent<Varnholt::Model::HealthStatus>::Handler;
    using UpdateBattleAbilityHandler = IngameEvent<float, float>::Handler;
    using UpdateCharacterStanceHandler = IngameEvent<CharacterStance>::Handler;
    using EnemyUpdatedHandler = IngameEvent<>::Handler;
    using MuteHandler = IngameEvent<>::Handler;
    using FieldUpdateHandler = IngameEvent<>::Handler;
    using FieldEffectHandler = IngameEvent<>::Handler;
    using UpdateAllTeamPlayershandler = IngameEvent<>::Handler;
    using UpdateRestrictedFieldHandler =
        IngameEvent<const std::vector<int32_t>&, const std::vector<int32_t>&>::Handler;
    using FieldUpdateIconsHandler = IngameEvent<float>::Handler;
    using StartSkillDurationHandler = IngameEvent<const SkillData*, int32_t, float, float>::Handler;
    using StartSkillCooltimeHandler = IngameEvent<const SkillData*, float, float, int32_t, int32_t>::Handler;
    using UpdateSkillStatusHandler = IngameEvent<CharacterSkillContext*>::Handler;
    using ChangeSkillButtonHandler = IngameEvent<const SkillData*, std::string, std::string>::Handler;
    using UpdateSkillStackHandler = IngameEvent<const SkillData*, int32_t, int32_t>::Handler;
    using ItemSkillHandler = IngameEvent<ItemSkillContext*>::Handler;
    using StatusEffectHandler = IngameEvent<StatusEffectContext*>::Handler;
    using StatusEffectTransformHander = IngameEvent<StatusEffectContext*>::Handler;
    using StatusEffectTypeHandler = IngameEvent<int32_t>::Handler;
    using FieldStatusHandler = IngameEvent<const Varnholt::Model::FieldStatusNoti&>::Handler;
    using MonsterEffectHandler = IngameEvent<Varnholt::Model::MonsterDebuffResult::MonsterDebuff>::Handler;
    using SpecialtyLogEffectHandler = IngameEvent<int32_t, float, SkillLogNotiType>::Handler;
    using WoundEvent = IngameEvent<WoundType>::Handler;
    using FamiliarityEvent = IngameEvent<QeE_WEAPON_TYPE, float>::Handler;
    using DayAndNightHandler = IngameEvent<bool>::Handler;
    using AnimationSkinHandler = IngameEvent<std::string>::Handler;
    using NotiMsgHandler = IngameEvent<std::string>::Handler;
    using UpdateTeamSlayerHandler = IngameEvent<bool>::Handler;
    using UpdateAliveAllTeamPlayersHandler = IngameEvent<bool>::Handler;
    using LeftTeamPlayerHandler = IngameEvent<std::string>::Handler;
    using UpdateTeamSearchResultHandler = IngameEvent<const Varnholt::Model::UpdateTeamSearchResultNoti&>::Handler;
    using UpdateReviveProgressHandler = IngameEvent<const Varnholt::Model::ReviveProgressNoti&>::Handler;
    using UpdateTeamInventoryHandler = IngameEvent<const std::vector<Varnholt::Model::TeamInvenBox>&>::Handler;
    using UpdateTeamScoreHanlder = IngameEvent<int32_t, int32_t>::Handler;
    using UpdatDeadCountHandler = IngameEvent<std::string, bool, int32_t>::Handler;
    using ResetStatusHandler = IngameEvent<const std::vector<Varnholt::Model::SkillStatus>&,
                                           const std::vector<Varnholt::Model::StatusEffect>&>::Handler;
    using FieldSkillDamagedHandler = IngameEvent<int32_t>::Handler;
    using ActionLogHandler = IngameEvent<AllLogType, std::string, std::string>::Handler;

    // ---- The events, in their fixed order ----

    // 1-3. A fight sequence was prepared (its mode and opponent), ended, or changed on the
    // player's side (another player's attack arrived). The skill contexts follow the opponent.
    IngameEvent<BattleMode, const BattleUserInfo*> OnStartBattle;
    IngameEvent<BattleMode, const BattleUserInfo*> OnEndBattle;
    IngameEvent<> OnUpdateBattle;
    // 4. An item was used: its row, the health and the stamina it gave.
    IngameEvent<const ItemData*, float, float> OnUseItem;
    // 5. level, experience percentage, level-up.
    IngameEvent<int32_t, float, bool> OnUpdateCharacterLevelAndExp;
    // 6. offence, defence of the character's ability.
    IngameEvent<float, float> OnUpdateCharacterOffenceAndDeffence;
    // 7. The equipment was replaced or lost a piece.
    IngameEvent<const Varnholt::Model::Equipments*> OnEquipmentsUpdated;
    // 8-9. delta, current, max.
    IngameEvent<float, float, float> OnUpdateCharacterHealth;
    IngameEvent<float, float, float> OnUpdateCharacterStamina;
    // 10. The bag.
    IngameEvent<const Varnholt::Model::Inventory*> OnUpdateInventory;
    // 11.
    IngameEvent<Varnholt::Model::HealthStatus> OnUpdateHealthStatus;
    // 12. offence, defence in a fight, as the server last sent them.
    IngameEvent<float, float> OnUpdateBattleAbility;
    // 13.
    IngameEvent<CharacterStance> OnUpdateCharacterStance;
    // 14. The records of the other players changed.
    IngameEvent<> OnEnemyUpdated;
    // 15. Somebody was muted or unmuted, or the mute list was replaced.
    IngameEvent<> OnMuteUpdate;
    // 16. The areas restricted now and those announced next.
    IngameEvent<const std::vector<int32_t>&, const std::vector<int32_t>&> OnUpdateRestrictedField;
    // 17. The areas' mini-map state or the player's area changed.
    IngameEvent<> OnFieldUpdate;
    // 18. The mini-map's marks changed; how long they stay.
    IngameEvent<float> OnFieldUpdateIcons;
    // 19. skill row, stack, duration, initial duration.
    IngameEvent<const SkillData*, int32_t, float, float> OnStartSkillDuration;
    // 20. skill row, cool-down, initial cool-down, stack, max stack.
    IngameEvent<const SkillData*, float, float, int32_t, int32_t> OnStartSkillCooltime;
    // 21. The shown state of a skill changed (or charges remain). The context lives as long as
    // the player context.
    IngameEvent<CharacterSkillContext*> OnUpdateSkillStatus;
    // 22. skill row, name, icon.
    IngameEvent<const SkillData*, std::string, std::string> OnChangeSkillButton;
    // 23. skill row, stack, max stack (raised on every stack update).
    IngameEvent<const SkillData*, int32_t, int32_t> OnUpdateSkillStack;
    // 24-26.
    IngameEvent<ItemSkillContext*> OnItemSkillActivated;
    IngameEvent<ItemSkillContext*> OnItemSkillUpdated;
    IngameEvent<ItemSkillContext*> OnItemSkillDeactivated;
    // 27-28.
    IngameEvent<StatusEffectContext*> OnStatusEffectActivated;
    IngameEvent<StatusEffectContext*> OnStatusEffectUpdated;
    // 29. The effect's skill id: it ended (locally or on the server's word).
    IngameEvent<int32_t> OnStatusEffectDeactivated;
    // 30. A transforming effect of the own character became active.
    IngameEvent<StatusEffectContext*> OnStatusEffectTransform;
    // 31-33. Area control effects.
    IngameEvent<const Varnholt::Model::FieldStatusNoti&> OnFieldStatusActivated;
    IngameEvent<const Varnholt::Model::FieldStatusNoti&> OnFieldStatusDeactivated;
    IngameEvent<const Varnholt::Model::FieldStatusNoti&> OnFieldEffectDeactivated;
    // 34. Area effects end at once (an area move starts, the match ends).
    IngameEvent<> OnFieldEffectForceDeactivated;
    // 35. An animal's skill hit the player.
    IngameEvent<Varnholt::Model::MonsterDebuffResult::MonsterDebuff> OnMonsterEffectActivate;
    // 36. skill id, duration, log kind: a specialty's effect to play.
    IngameEvent<int32_t, float, SkillLogNotiType> OnSpecialtyLogEffect;
    // 37-38.
    IngameEvent<WoundType> OnAddWound;
    IngameEvent<WoundType> OnRemoveWound;
    // 39-40. weapon type, familiarity: the best one, and the one of the weapon in use.
    IngameEvent<QeE_WEAPON_TYPE, float> OnUpdateTopFamiliarity;
    IngameEvent<QeE_WEAPON_TYPE, float> OnUpdateEquipFamiliarity;
    // 41. Night (true) or day.
    IngameEvent<bool> OnDayAndNightUpdated;
    // 42-43. A character animation clip ("E_failed") or trigger ("idle").
    IngameEvent<std::string> OnAnimationUpdate;
    IngameEvent<std::string> OnAnimationSetTrigger;
    // 44. A notice line.
    IngameEvent<std::string> OnSendNotiMsg;
    // 45.
    IngameEvent<bool> OnUpdateTeamSlayer;
    // 46. The team-mates' records changed.
    IngameEvent<> OnUpdateAllTeamPlayers;
    // 47-50.
    IngameEvent<bool> OnUpdateAliveAllTeamPlayers;
    IngameEvent<std::string> OnLeftTeamPlayer;
    IngameEvent<const Varnholt::Model::UpdateTeamSearchResultNoti&> OnUpdateTeamSearchResult;
    IngameEvent<const Varnholt::Model::ReviveProgressNoti&> OnUpdateReviveProgress;
    // 51. The shared team inventory, whole.
    IngameEvent<const std::vector<Varnholt::Model::TeamInvenBox>&> OnUpdateTeamInventory;
    // 52. The own team's score, then the other team's.
    IngameEvent<int32_t, int32_t> OnUpdateTeamScore;
    // 53. nickname, slayer, deaths.
    IngameEvent<std::string, bool, int32_t> OnUpdateDeadCount;
    // 54. The player's skill states and status effects start over from these (a revived character).
    IngameEvent<const std::vector<Varnholt::Model::SkillStatus>&, const std::vector<Varnholt::Model::StatusEffect>&>
        OnResetStatus;
    // 55. A cast skill hit the player (its id).
    IngameEvent<int32_t> OnDamaged;
    // 56. type, message, emoji: one line of the match's action log.
    IngameEvent<AllLogType, std::string, std::string> OnActionLog;

    // ---- Raising operations ----

    void StartBattle(BattleMode mode, const BattleUserInfo* enemy) { OnStartBattle.Invoke(mode, enemy); }
    void EndBattle(BattleMode mode, const BattleUserInfo* enemy) { OnEndBattle.Invoke(mode, enemy); }
    void UpdateBattle();
    void UseItem(const ItemData* item, float hp, float st) { OnUseItem.Invoke(item, hp, st); }
    void UpdateCharacterLevelAndExp(int32_t level, float expPercent, bool isLevelUp);
    void UpdateCharacterOffenceAndDeffence(float offence, float defence)
    {
        OnUpdateCharacterOffenceAndDeffence.Invoke(offence, defence);
    }
    void EquipmentsUpdated(const Varnholt::Model::Equipments* equipments) { OnEquipmentsUpdated.Invoke(equipments); }
    void UpdateCharacterHealth(float delta, float current, float max)
    {
        OnUpdateCharacterHealth.Invoke(delta, current, max);
    }
    void UpdateCharacterStamina(float delta, float current, float max)
    {
        OnUpdateCharacterStamina.Invoke(delta, current, max);
    }
    void UpdateInventory(const Varnholt::Model::Inventory* inventory) { OnUpdateInventory.Invoke(inventory); }
    void UpdateHealthStatus(Varnholt::Model::HealthStatus status);
    void UpdateBattleAbility(float offence, float defence);
    void UpdateCharacterStance(CharacterStance stance);
    void EnemyUpdated();
    void MuteUpdate() { OnMuteUpdate.Invoke(); }
    void UpdateRestrictedField(const std::vector<int32_t>& restricted, const std::vector<int32_t>& reserved);
    void UpdateField();
    void UpdateFieldIcons(float duration);
    void StartSkillDuration(const SkillData* data, int32_t stack, float duration, float initialDuration)
    {
        OnStartSkillDuration.Invoke(data, stack, duration, initialDuration);
    }
    void StartSkillCoolTime(const SkillData* data, float cooltime, float initialCooltime, int32_t stack,
                            int32_t maxStack)
    {
        OnStartSkillCooltime.Invoke(data, cooltime, initialCooltime, stack, maxStack);
    }
    void UpdateSkillStatus(CharacterSkillContext* context);
    void ChangeSkillButton(const SkillData* data, const std::string& name, const std::string& icon);
    void UpdateSkillStack(const SkillData* data, int32_t stack, int32_t maxStack)
    {
        OnUpdateSkillStack.Invoke(data, stack, maxStack);
    }
    void ItemSkillActivated(ItemSkillContext* context) { OnItemSkillActivated.Invoke(context); }
    void ItemSkillUpdated(ItemSkillContext* context) { OnItemSkillUpdated.Invoke(context); }
    void ItemSkillDeactivated(ItemSkillContext* context) { OnItemSkillDeactivated.Invoke(context); }
    void StatusEffectActivated(StatusEffectContext* context);
    void StatusEffectUpdated(StatusEffectContext* context);
    void StatusEffectDeactivated(int32_t skillId);
    void StatusEffectTransform(StatusEffectContext* context);
    void FieldStatusActivated(const Varnholt::Model::FieldStatusNoti& noti) { OnFieldStatusActivated.Invoke(noti); }
    void FieldStatusDeactivated(const Varnholt::Model::FieldStatusNoti& noti)
    {
        OnFieldStatusDeactivated.Invoke(noti);
    }
    void FieldEffectDeactivated(const Varnholt::Model::FieldStatusNoti& noti)
    {
        OnFieldEffectDeactivated.Invoke(noti);
    }
    void FieldEffectForceDeactivated() { OnFieldEffectForceDeactivated.Invoke(); }
    void MonsterEffectActivate(Varnholt::Model::MonsterDebuffResult::MonsterDebuff debuff)
    {
        OnMonsterEffectActivate.Invoke(debuff);
    }
    void SpecialtyLogEffect(int32_t skillId, float duration, SkillLogNotiType type)
    {
        OnSpecialtyLogEffect.Invoke(skillId, duration, type);
    }
    void AddWound(WoundType wound);
    void RemoveWound(WoundType wound);
    void UpdateTopFamiliarity(QeE_WEAPON_TYPE type, float value);
    void UpdateEquipFamiliarity(QeE_WEAPON_TYPE type, float value);
    void DayAndNightUpdated(bool isNight);
    void AnimationUpdate(const std::string& clip);
    void AnimationSetTrigger(const std::string& trigger);
    void SendNotiMsg(const std::string& message);
    void UpdateTeamSlayer(bool isSlayer) { OnUpdateTeamSlayer.Invoke(isSlayer); }
    void UpdateTamPlayerStatus() { OnUpdateAllTeamPlayers.Invoke(); }
    void UpdateAliveAllTeamPlayers(bool isAlive) { OnUpdateAliveAllTeamPlayers.Invoke(isAlive); }
    void LeftTeamPlayer(const std::string& nickName) { OnLeftTeamPlayer.Invoke(nickName); }
    void UpdateTeamSearchResult(const Varnholt::Model::UpdateTeamSearchResultNoti& result)
    {
        OnUpdateTeamSearchResult.Invoke(result);
    }
    void UpdateReviveProgress(const Varnholt::Model::ReviveProgressNoti& progress)
    {
        OnUpdateReviveProgress.Invoke(progress);
    }
    void UpdateTeamInventory(const std::vector<Varnholt::Model::TeamInvenBox>& inventory)
    {
        OnUpdateTeamInventory.Invoke(inventory);
    }
    void UpdateTeamScore(int32_t myTeamScore, int32_t otherTeamScore)
    {
        OnUpdateTeamScore.Invoke(myTeamScore, otherTeamScore);
    }
    void UpdateDeadCount(const std::string& nickName, bool isSlayer, int32_t dead)
    {
        OnUpdateDeadCount.Invoke(nickName, isSlayer, dead);
    }
    void ResetStatus(const std::vector<Varnholt::Model::SkillStatus>& statusList,
                     const std::vector<Varnholt::Model::StatusEffect>& effects)
    {
        OnResetStatus.Invoke(statusList, effects);
    }
    void Damaged(int32_t skillId) { OnDamaged.Invoke(skillId); }
    void MakeActionLog(AllLogType type, const std::string& message, const std::string& emoji = {})
    {
        OnActionLog.Invoke(type, message, emoji);
    }
};
