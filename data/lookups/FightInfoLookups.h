#pragma once

#include "data/tables/SkillEnums.h"
#include "model/records/FightInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SkillData;

namespace engine
{
class TextureAsset;
}

namespace Varnholt::Model
{

// The fight queries that read the tables, and the action-log line a blow tells. The sentences of
// the log are keys of the text table formatted through LocalizationDB::StringFormat (which also
// fits the Korean particles); the formats that are markup alone (a coloured figure, the bracket of
// a side's additions, the line itself) are filled directly, so they need no row of their own.
// Colour tags in square brackets are label markup and pass through.
//
// "Mine" is a side whose name (the animal's name for an animal, else the nickname) is the
// player's own nickname, taken from the match contexts (MatchSeams); the overloads that take a
// nickname compare with that one instead. Skill, item, animal and skin rows are looked up in the
// current tables on every call; a missing row gives an empty name or is skipped, never a failure.
// Main thread only.

struct FightAddtionalEffectLookups
{
    // The effect's log text (looked up without the key fallback); empty for CRITICAL, GUARD_ATTACK,
    // NONE and any other value.
    static std::string GetAddActionLog(FightAddtionalEffect effect);
    static std::string SimpleTagText(FightAddtionalEffect effect);
};

struct StatTypeExtension
{
    // The stat's name for attack, defence and health recovery; empty for the others.
    static std::string GetStatName(StatType type);
};

struct ChangedStatLookups
{
    // "{name} [FF4500]-{value}[-]" for a loss, "{name} [FCF967]+{value}[-]" for a gain, with the value
    // cut toward zero; empty for a type that is neither.
    static std::string log(const ChangedStat& stat);
};

struct FightUnitInfoLookups
{
    // The animal's name (monster table) for an animal, else the nickname.
    static std::string GetName(const FightUnitInfo& side);
    // The name in the animal's or the nickname's log colour.
    static std::string ColorName(const FightUnitInfo& side);
    // The weapon's name in its grade colour.
    static std::string WaeponName(const FightUnitInfo& side);
    // The skin's full picture.
    static std::shared_ptr<engine::TextureAsset> GetSkin(const FightUnitInfo& side);

    static bool IsMyInfo(const FightUnitInfo& side);
    static bool IsMyInfo(const FightUnitInfo& side, std::string_view myNickname);

    // Some hit skill's row has the log type; ids without a row are skipped.
    static bool IsContainExceptionSkill(const FightUnitInfo& side, SkillLogNotiType logType);

    // The names of the hit skills that are not defence skills, tinted by holder, joined by ", ".
    static std::string GetAddSkillsLog(const FightUnitInfo& side);
    // The same over the defence skills; those shown to their owner only are left out unless this
    // side is mine.
    static std::string GetAddDefenceSkillLog(const FightUnitInfo& side);
    // The effect texts this side shows (all of them when it is mine, else the wounds), then the
    // named stat changes, joined by ", "; also handed to the callback when one is given.
    static std::string GetAddActionLog(const FightUnitInfo& side,
                                       const std::function<void(const std::string&)>& callback = {});
};

struct FightInfoLookups
{
    static bool IsMyAttack(const FightInfo& fight);
    static bool IsMyAttack(const FightInfo& fight, std::string_view myNickname);
    static bool IsMyDefence(const FightInfo& fight);
    static bool IsMyDefence(const FightInfo& fight, std::string_view myNickname);

    // The last hit skill of a combat attack whose row is a combat or field skill; 0 otherwise.
    static int32_t CombatSkillCode(const FightInfo& fight);
    // The last hit skill of a cast whose row is the skill 13531 or logs as a cast; 0 otherwise.
    static int32_t CastSkillCode(const FightInfo& fight);
    static std::string CombatSkillName(const FightInfo& fight);
    static std::string CastSkillName(const FightInfo& fight);
    static const SkillData* CombatSkillData(const FightInfo& fight);
    static const SkillData* CastSkillData(const FightInfo& fight);
    static std::string GetColorCombatSkillName(const FightInfo& fight);
    static std::string GetColorCastSkillName(const FightInfo& fight);

    static std::string GetColorAttackName(const FightInfo& fight);
    static std::string GetColorDefenceName(const FightInfo& fight);
    static std::shared_ptr<engine::TextureAsset> GetAttackerSkin(const FightInfo& fight);
    static std::shared_ptr<engine::TextureAsset> GetDefenderSkin(const FightInfo& fight);
    static std::string attackWaeponName(const FightInfo& fight);

    // The flag of the player's own side (the attacker's when the attacker is mine, else the
    // defender's when the defender is); false when a side is missing or neither is mine.
    static bool weaponDestroyed(const FightInfo& fight);
    static bool weaponAlmostBroken(const FightInfo& fight);
    static bool HasWound(const FightInfo& fight);
    // The wounds of the player's own side; empty when it has none.
    static std::vector<WoundType> woundList(const FightInfo& fight);

    // The log line of the blow: "{attack} ({damage}){additional}".
    static std::string GetActionLog(const FightInfo& fight);
    static std::string GetAttackType(const FightInfo& fight);
    static std::string GetDamage(const FightInfo& fight);
    static std::string GetTotalAddActionLog(const FightInfo& fight);
    static std::string CreateAddLogBuilder(const FightUnitInfo* side, bool isAttacker);
};

} // namespace Varnholt::Model
