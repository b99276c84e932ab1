#pragma once

#include "engine/reflect/Enum.h"
#include "match/state/IngameEvent.h"
#include "model/records/MatchEnums.h"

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
};
