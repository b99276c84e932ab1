#pragma once

#include "model/records/MatchEnums.h"

#include <cstdint>

namespace Varnholt::Model
{
struct FightInfo;
}
class PlayerContext;

// What the fight stage plays for one strike. A strike without a fight line is not shown; its
// weapon is the player's own (PUNCH without one), so that a stage that plays it anyway looks
// right.
struct AttackResultAttributes
{
    int32_t damage = 0;
    bool isShowAttack = false;
    bool isMyAttack = false;
    bool isCritical = false;
    bool isMissed = false;
    bool isDead = false;
    bool useSkill = false;
    bool showDamage = false;
    bool isHitSuccess = true;
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::PUNCH;

    AttackResultAttributes() = default;
    // From the strike's fight line, or from the player's equipment when `line` is null.
    AttackResultAttributes(const Varnholt::Model::FightInfo* line, bool isMyAttack, bool useSkill,
                           const PlayerContext* player);
    AttackResultAttributes(int32_t damage, bool isShowAttack, bool isMyAttack, bool isCritical, bool isMissed,
                           bool isDead, bool useSkill, bool showDamage, bool isHitSuccess,
                           QeE_WEAPON_TYPE weaponType);
    // The fight test scene's strike: everything else false.
    AttackResultAttributes(bool isMyAttack, bool isShowAttack, QeE_WEAPON_TYPE weaponType);
};
