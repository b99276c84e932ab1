/*
 * Fills in what one strike shows, from its fight line, from values given one by one, or from the
 * three a test strike needs. A member that a constructor does not set keeps its default from the
 * struct.
 */
#include "match/presentation/AttackResultAttributes.h"

#include "match/state/PlayerContext.h"
#include "model/records/FightInfo.h"

namespace M = Varnholt::Model;

AttackResultAttributes::AttackResultAttributes(const M::FightInfo* line, bool isMyAttack_, bool useSkill_,
                                               const PlayerContext* player)
    : isMyAttack(isMyAttack_)
{
    if (line == nullptr)
    {
        // A missing player and a player whose weapon type is NONE both end up with PUNCH.
        weaponType = player != nullptr ? player->GetEquipedWeaponType() : QeE_WEAPON_TYPE::PUNCH;
        if (weaponType == QeE_WEAPON_TYPE::NONE)
            weaponType = QeE_WEAPON_TYPE::PUNCH;
        // The remaining members keep their defaults: isHitSuccess stays true, and useSkill stays
        // false even when `useSkill_` was true.
        return;
    }
    // Damage shows as a whole number; the server's fraction is cut, never rounded up.
    damage = static_cast<int32_t>(line->totalDamage);
    isShowAttack = true;
    isCritical = line->isCritical();
    // Missed and dead are read from the same result value, so a strike cannot be both.
    isMissed = line->fightResultType == M::FightResultType::NOT_DAMAGED;
    isDead = line->fightResultType == M::FightResultType::DEAD;
    useSkill = useSkill_;
    showDamage = true;
    isHitSuccess = line->hitSuccess;
    weaponType = line->getAttakerWeaponType();
}

AttackResultAttributes::AttackResultAttributes(int32_t damage_, bool isShowAttack_, bool isMyAttack_,
                                               bool isCritical_, bool isMissed_, bool isDead_, bool useSkill_,
                                               bool showDamage_, bool isHitSuccess_, QeE_WEAPON_TYPE weaponType_)
    : damage(damage_),
      isShowAttack(isShowAttack_),
      isMyAttack(isMyAttack_),
      isCritical(isCritical_),
      isMissed(isMissed_),
      isDead(isDead_),
      useSkill(useSkill_),
      showDamage(showDamage_),
      isHitSuccess(isHitSuccess_),
      weaponType(weaponType_)
{
}

// isHitSuccess is written here because its default is true.
AttackResultAttributes::AttackResultAttributes(bool isMyAttack_, bool isShowAttack_, QeE_WEAPON_TYPE weaponType_)
    : isShowAttack(isShowAttack_), isMyAttack(isMyAttack_), isCritical(false), isHitSuccess(false),
      weaponType(weaponType_)
{
}
