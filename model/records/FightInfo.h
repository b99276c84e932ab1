#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/ItemKinds.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{

// The fight records: one blow of a fight (FightInfo) between two sides (FightUnitInfo). Which side
// is the player's, and the action-log line a blow tells, need the animal, skill, item and skin rows:
// they are in data/lookups/FightInfoLookups.h. Main thread only.

VH_ENUM(FightAttackType, int32_t, None = 0, Normal = 1, Combat = 2, Skill = 3, Trap = 4)

// The outcome of a blow for the defender.
VH_ENUM(FightResultType, int32_t, NONE = 0, DEAD = 1, DAMAGED = 2, NOT_DAMAGED = 3, NOT_ATTACKED = 4)

VH_ENUM(FightAddtionalEffect, int32_t, NONE = 0, UNSHAPENED = 1, HALF_BROKEN = 2, COMPLETE_BROKEN = 3,
        CRITICAL = 4, EXAUST_WEAPON = 5, WOUND_HEAD = 6, WOUND_ARM = 7, WOUND_CHEST = 8, WOUND_LEG = 9,
        GUARD_ATTACK = 10)

VH_ENUM(StatType, int32_t, NONE = 0, DAMAGE_HEALTH_POINT = 1, DAMAGE_STAMINA_POINT = 2, INCR_ATTACK_POINT = 3,
        INCR_DFENSE_POINT = 4, RECOVER_HEALTH_POINT = 5, RECOVER_STAMINA_POINT = 6, DECR_ATTACK_POINT = 7,
        DECR_DFENSE_POINT = 8)

VH_ENUM(HackResult, int32_t, NONE = 0, SUCCESS = 1, PC_BROKEN = 2, DEAD = 3, FAIL = 4, COOL_TIME = 5)

VH_ENUM(WeaponEnhanceResult, int32_t, NONE = 0, FAILED = 1, SUCCEED = 2)

// The colours of the action log.
VH_ENUM(ColorType, int32_t, Normal = 0, UserNickname = 1, CharacterSkillName = 2, ItemSkillName = 3,
        MonsterName = 4, Noun = 5)

struct ActionLog
{
    // The value in the colour's format ("[FEE3AC]{0}[-]" for a nickname); the plain value for a
    // colour the table does not list, the empty text for no value.
    static std::string MakeLogColor(ColorType colorType, std::optional<std::string_view> value);
};

struct FightAddtionalEffectExtension
{
    // The wound of a wound effect (6 to 9), else NONE.
    static WoundType GetWoundType(FightAddtionalEffect effect);
    // Every effect but the wounds shows on the player's own side only.
    static bool OnlyMyLogView(FightAddtionalEffect effect);
    static bool IsViewSimpleTag(FightAddtionalEffect effect);
};

struct FightAttackTypeExtension
{
    // Normal and Combat: a fight of weapons rather than a cast.
    static bool IsBattle(FightAttackType type);
};

// One stat change inside a fight.
struct ChangedStat
{
    int32_t statType = 0;
    float value = 0.0f;
};
VH_JSON_RECORD(ChangedStat, (statType, "stt"), (value, "val"))
VH_JSON_RECORD_EXTERN(ChangedStat)

// One side of a blow.
struct FightUnitInfo
{
    std::string nickname;
    int32_t charSkinType = 0;
    // The animal's class; 0 for a player.
    int32_t monsterClass = 0;
    std::optional<std::vector<ChangedStat>> changedStatList = std::vector<ChangedStat>{};
    std::optional<std::vector<int32_t>> hitSkillList = std::vector<int32_t>{};
    std::optional<std::vector<FightAddtionalEffect>> fightAddtionalEffectList =
        std::vector<FightAddtionalEffect>{};
    int32_t attackWeapon = 0;
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    HealthStatus healthStatus = HealthStatus::NONE;
    // The cause of death when this side died.
    std::optional<DeadReasonResult> deadReasonResult;

    FightUnitInfo() = default;
    FightUnitInfo(std::string nickname_, int32_t monsterClass_, int32_t attackWeapon_,
                  QeE_WEAPON_TYPE weaponType_, HealthStatus healthStatus_);

    bool weaponDestroyed() const { return HasEffect(FightAddtionalEffect::COMPLETE_BROKEN); }
    bool isCritical() const { return HasEffect(FightAddtionalEffect::CRITICAL); }
    bool weaponAlmostBroken() const { return HasEffect(FightAddtionalEffect::HALF_BROKEN); }
    // The wounds of the effect list in list order; none when the list is missing or empty or holds
    // no wound.
    std::optional<std::vector<WoundType>> woundList() const;
    bool HasWound() const;
    // The robot skill 2013 took part in the hit.
    bool isMANLESS_ROBOT() const;

private:
    bool HasEffect(FightAddtionalEffect effect) const;
};
VH_JSON_RECORD(FightUnitInfo, (nickname, "nn"), (charSkinType, "cst"), (monsterClass, "mon"),
               (changedStatList, "csl"), (hitSkillList, "hsl"), (fightAddtionalEffectList, "fae"),
               (attackWeapon, "itm"), (weaponType, "wpt"), (healthStatus, "cht"), (deadReasonResult, "drr"))
VH_JSON_RECORD_EXTERN(FightUnitInfo)

// One blow of a fight. A side the server left out (null) makes the queries about it answer false,
// 0, null or the empty text (FightInfoLookups with an error line); nothing throws.
struct FightInfo
{
    static constexpr int32_t kCastSkillId = 13531;

    std::optional<FightUnitInfo> attackerInfo = FightUnitInfo{};
    std::optional<FightUnitInfo> defenderInfo = FightUnitInfo{};
    FightAttackType fightAttackType = FightAttackType::None;
    FightResultType fightResultType = FightResultType::NONE;
    float totalDamage = 0.0f;
    float totalStaminaDamage = 0.0f;
    // False: the blow was guarded.
    bool hitSuccess = false;

    FightInfo() = default;
    FightInfo(FightUnitInfo attacker, FightUnitInfo defender, FightAttackType attackType,
              FightResultType resultType, float damage, float staminaDamage, bool hit);

    const FightUnitInfo* attacker() const { return attackerInfo ? &*attackerInfo : nullptr; }
    const FightUnitInfo* defender() const { return defenderInfo ? &*defenderInfo : nullptr; }

    bool IsDead() const { return fightResultType == FightResultType::DEAD; }
    bool useCombatSkill() const { return fightAttackType == FightAttackType::Combat; }
    bool useCastSkill() const { return fightAttackType == FightAttackType::Skill; }

    // PUNCH when the attacker has no weapon type or is missing.
    QeE_WEAPON_TYPE getAttakerWeaponType() const;
    // The attacker's critical flag; false without an attacker.
    bool isCritical() const;
};
VH_JSON_RECORD(FightInfo, (attackerInfo, "aif"), (defenderInfo, "dif"), (fightAttackType, "fat"),
               (fightResultType, "frt"), (totalDamage, "tdm"), (totalStaminaDamage, "tsdm"),
               (hitSuccess, "hs"))
VH_JSON_RECORD_EXTERN(FightInfo)

} // namespace Varnholt::Model
