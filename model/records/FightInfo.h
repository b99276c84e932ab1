#pragma once

#include "data/tables/SkillEnums.h"
#include "engine/assets/TextureAsset.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/ItemKinds.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SkillData;

namespace Varnholt::Model
{

// The fight records: one blow of a fight (FightInfo) between two sides (FightUnitInfo), and the
// action-log line it tells. The sentences of the log are keys of the text table formatted through
// LocalizationDB::StringFormat (which also fits the Korean particles); the formats that are markup
// alone (a coloured figure, the bracket of a side's additions, the line itself) are filled directly,
// so they need no row of their own. Colour tags in square brackets are label markup and pass through.
//
// "Mine" is a side whose name (the animal's name for an animal, else the nickname) is the
// player's own nickname, taken from the match contexts (MatchSeams); the overloads that take a
// nickname compare with that one instead. Skill, item, animal and skin rows are looked up in the
// current tables on every call; a missing row gives an empty name or is skipped, never a failure.
// Main thread only.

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
    // The effect's log text (looked up without the key fallback); empty for CRITICAL, GUARD_ATTACK,
    // NONE and any other value.
    static std::string GetAddActionLog(FightAddtionalEffect effect);
    // The wound of a wound effect (6 to 9), else NONE.
    static WoundType GetWoundType(FightAddtionalEffect effect);
    // Every effect but the wounds shows on the player's own side only.
    static bool OnlyMyLogView(FightAddtionalEffect effect);
    static bool IsViewSimpleTag(FightAddtionalEffect effect);
    static std::string SimpleTagText(FightAddtionalEffect effect);
};

struct FightAttackTypeExtension
{
    // Normal and Combat: a fight of weapons rather than a cast.
    static bool IsBattle(FightAttackType type);
};

struct StatTypeExtension
{
    // The stat's name for attack, defence and health recovery; empty for the others.
    static std::string GetStatName(StatType type);
};

// One stat change inside a fight.
struct ChangedStat
{
    int32_t statType = 0;
    float value = 0.0f;

    // "{name} [FF4500]-{value}[-]" for a loss, "{name} [FCF967]+{value}[-]" for a gain, with the value
    // cut toward zero; empty for a type that is neither.
    std::string log() const;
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

    // The animal's name (monster table) for an animal, else the nickname.
    std::string GetName() const;
    // The name in the animal's or the nickname's log colour.
    std::string ColorName() const;
    // The weapon's name in its grade colour.
    std::string WaeponName() const;
    // The skin's full picture.
    std::shared_ptr<engine::TextureAsset> GetSkin() const;

    bool IsMyInfo() const;
    bool IsMyInfo(std::string_view myNickname) const;

    bool weaponDestroyed() const { return HasEffect(FightAddtionalEffect::COMPLETE_BROKEN); }
    bool isCritical() const { return HasEffect(FightAddtionalEffect::CRITICAL); }
    bool weaponAlmostBroken() const { return HasEffect(FightAddtionalEffect::HALF_BROKEN); }
    // The wounds of the effect list in list order; none when the list is missing or empty or holds
    // no wound.
    std::optional<std::vector<WoundType>> woundList() const;
    bool HasWound() const;
    // The robot skill 2013 took part in the hit.
    bool isMANLESS_ROBOT() const;
    // Some hit skill's row has the log type; ids without a row are skipped.
    bool IsContainExceptionSkill(SkillLogNotiType logType) const;

    // The names of the hit skills that are not defence skills, tinted by holder, joined by ", ".
    std::string GetAddSkillsLog() const;
    // The same over the defence skills; those shown to their owner only are left out unless this
    // side is mine.
    std::string GetAddDefenceSkillLog() const;
    // The effect texts this side shows (all of them when it is mine, else the wounds), then the
    // named stat changes, joined by ", "; also handed to the callback when one is given.
    std::string GetAddActionLog(const std::function<void(const std::string&)>& callback = {}) const;

private:
    bool HasEffect(FightAddtionalEffect effect) const;
    std::string SkillNames(bool defence) const;
};
VH_JSON_RECORD(FightUnitInfo, (nickname, "nn"), (charSkinType, "cst"), (monsterClass, "mon"),
               (changedStatList, "csl"), (hitSkillList, "hsl"), (fightAddtionalEffectList, "fae"),
               (attackWeapon, "itm"), (weaponType, "wpt"), (healthStatus, "cht"), (deadReasonResult, "drr"))
VH_JSON_RECORD_EXTERN(FightUnitInfo)

// One blow of a fight. A side the server left out (null) makes the queries about it answer false,
// 0, null or the empty text, with an error line; nothing throws.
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

    bool IsMyAttack() const;
    bool IsMyAttack(std::string_view myNickname) const;
    bool IsMyDefence() const;
    bool IsMyDefence(std::string_view myNickname) const;

    // The last hit skill of a combat attack whose row is a combat or field skill; 0 otherwise.
    int32_t CombatSkillCode() const;
    // The last hit skill of a cast whose row is the skill 13531 or logs as a cast; 0 otherwise.
    int32_t CastSkillCode() const;
    std::string CombatSkillName() const;
    std::string CastSkillName() const;
    const SkillData* CombatSkillData() const;
    const SkillData* CastSkillData() const;
    std::string GetColorCombatSkillName() const;
    std::string GetColorCastSkillName() const;

    std::string GetColorAttackName() const;
    std::string GetColorDefenceName() const;
    std::shared_ptr<engine::TextureAsset> GetAttackerSkin() const;
    std::shared_ptr<engine::TextureAsset> GetDefenderSkin() const;
    std::string attackWaeponName() const;
    // PUNCH when the attacker has no weapon type or is missing.
    QeE_WEAPON_TYPE getAttakerWeaponType() const;

    // The flag of the player's own side (the attacker's when the attacker is mine, else the
    // defender's when the defender is); false when a side is missing or neither is mine.
    bool weaponDestroyed() const;
    bool weaponAlmostBroken() const;
    bool isCritical() const;
    bool HasWound() const;
    // The wounds of the player's own side; empty when it has none.
    std::vector<WoundType> woundList() const;

    // The log line of the blow: "{attack} ({damage}){additional}".
    std::string GetActionLog() const;
    std::string GetAttackType() const;
    std::string GetDamage() const;
    std::string GetTotalAddActionLog() const;
    static std::string CreateAddLogBuilder(const FightUnitInfo* side, bool isAttacker);

private:
    // The side the player's flags come from: the attacker when mine, else the defender when mine;
    // null when a side is missing or neither is mine.
    const FightUnitInfo* MySide() const;
};
VH_JSON_RECORD(FightInfo, (attackerInfo, "aif"), (defenderInfo, "dif"), (fightAttackType, "fat"),
               (fightResultType, "frt"), (totalDamage, "tdm"), (totalStaminaDamage, "tsdm"),
               (hitSuccess, "hs"))
VH_JSON_RECORD_EXTERN(FightInfo)

} // namespace Varnholt::Model
