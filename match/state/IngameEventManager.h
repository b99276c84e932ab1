#pragma once

#include "engine/reflect/Enum.h"
#include "match/state/IngameEvent.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <string>
#include <vector>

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

    // Enemy knowledge, least form: what the match knows of the other players changed.
    IngameEvent<> OnEnemyUpdated;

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
