#pragma once

#include "model/records/ActionResult.h"

#include <string>

class SkillData;

namespace Varnholt::Model
{

struct ActionResultLookups
{
    // The row of the skill that fired; null for 0 or a skill the table lacks.
    static const SkillData* skillData(const ActionResult& result);

    // The first weapon blow of the player (attacker mine, Normal or Combat), the first such blow
    // taken by the player, and the first cast taken by the player; null when there is none. While
    // a match socket exists the player is the reply's `me` (the match contexts' nickname when
    // the reply carries no character); without one, and for the cast always, the match contexts'.
    // Pointers into fightInfoList, valid while the record is unchanged.
    static const FightInfo* myFightResult(const ActionResult& result);
    static const FightInfo* enemyFightResult(const ActionResult& result);
    static const FightInfo* enemyCast(const ActionResult& result);
    // Whether the player's blow comes first; false with a warning when neither side struck.
    static bool MyFirstAttck(const ActionResult& result);
    static bool EnemyFirstAttck(const ActionResult& result);
};

struct UseFieldSkillResultLookups
{
    // The names of the areas the skill acted on (areas without a row skipped), joined by ", ".
    static std::string activeFieldName(const UseFieldSkillResult& result);
};

struct DamagedByUserAttackLookups
{
    // As for ActionResult, always judged by the match contexts' nickname.
    static const FightInfo* myFightResult(const DamagedByUserAttack& attack);
    static const FightInfo* enemyFightResult(const DamagedByUserAttack& attack);
    static const FightInfo* enemyCast(const DamagedByUserAttack& attack);
    // The name of the attacker's weapon when the attack began, or "주먹" (fists) for 0.
    static std::string GetEnemyWeaponItemName(const DamagedByUserAttack& attack);
};

} // namespace Varnholt::Model
