/*
 * Checks how a fight line is turned into the values that describe a strike on screen: whole
 * damage, hit, miss, death, critical and weapon. A helper builds the line from a few inputs, and a
 * table of cases runs it through the constructor that takes a line. A second test covers a null
 * line and the constructor that takes no line at all.
 */
#include "match/presentation/AttackResultAttributes.h"
#include "match/state/PlayerContext.h"
#include "model/records/FightInfo.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;

// The defender always carries BLUNT, which no case uses for the attacker, so a weapon read from
// the wrong side would fail the check.
M::FightInfo Strike(M::FightResultType result, float damage, QeE_WEAPON_TYPE weapon, bool critical, bool hit)
{
    M::FightUnitInfo attacker("Ansel", 0, 0, weapon, M::HealthStatus::NORMAL);
    // A critical strike is marked only by an entry in the attacker's effect list; otherwise the
    // list keeps its default.
    if (critical)
        attacker.fightAddtionalEffectList = std::vector<M::FightAddtionalEffect>{M::FightAddtionalEffect::CRITICAL};
    M::FightUnitInfo defender("Brannoc", 0, 0, QeE_WEAPON_TYPE::BLUNT, M::HealthStatus::NORMAL);
    return M::FightInfo(attacker, defender, M::FightAttackType::Normal, result, damage, 0.0f, hit);
}

TEST(AttackResultAttributesTest, AStrikeIsReadFromItsFightLine)
{
    struct Case
    {
        M::FightResultType result;
        float damage;
        QeE_WEAPON_TYPE weapon;
        bool critical;
        bool hit;
        int32_t wantDamage;
        bool wantMissed;
        bool wantDead;
        QeE_WEAPON_TYPE wantWeapon;
    };
    // Damage loses its fraction, so 12.9 gives 12 and 40.5 gives 40. An attacker with weapon NONE
    // is shown with PUNCH.
    const Case cases[] = {
        {M::FightResultType::DAMAGED, 12.9f, QeE_WEAPON_TYPE::BLADE, false, true, 12, false, false,
         QeE_WEAPON_TYPE::BLADE},
        {M::FightResultType::NOT_DAMAGED, 0.0f, QeE_WEAPON_TYPE::GUN, false, false, 0, true, false,
         QeE_WEAPON_TYPE::GUN},
        {M::FightResultType::DEAD, 40.5f, QeE_WEAPON_TYPE::NONE, true, true, 40, false, true,
         QeE_WEAPON_TYPE::PUNCH},
        // A negative fraction is cut toward zero, not down.
        {M::FightResultType::DAMAGED, -3.7f, QeE_WEAPON_TYPE::BOW, false, true, -3, false, false,
         QeE_WEAPON_TYPE::BOW},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.damage);
        const M::FightInfo line = Strike(c.result, c.damage, c.weapon, c.critical, c.hit);
        // The strike is given the line's address, so the line is a named local that outlives it.
        const AttackResultAttributes strike(&line, true, true, nullptr);
        EXPECT_EQ(strike.damage, c.wantDamage);
        EXPECT_TRUE(strike.isShowAttack);
        EXPECT_TRUE(strike.showDamage);
        EXPECT_TRUE(strike.isMyAttack);
        EXPECT_TRUE(strike.useSkill);
        EXPECT_EQ(strike.isCritical, c.critical);
        EXPECT_EQ(strike.isHitSuccess, c.hit);
        EXPECT_EQ(strike.isMissed, c.wantMissed);
        EXPECT_EQ(strike.isDead, c.wantDead);
        EXPECT_EQ(strike.weaponType, c.wantWeapon);
    }
}

TEST(AttackResultAttributesTest, WithoutALineNothingShowsAndThePlayersWeaponIsKept)
{
    const AttackResultAttributes none(nullptr, false, true, nullptr);
    EXPECT_FALSE(none.isShowAttack);
    EXPECT_FALSE(none.showDamage);
    EXPECT_FALSE(none.useSkill);
    EXPECT_TRUE(none.isHitSuccess);
    EXPECT_EQ(none.damage, 0);
    EXPECT_EQ(none.weaponType, QeE_WEAPON_TYPE::PUNCH);

    // This constructor keeps the given weapon and starts with isHitSuccess false, whereas a null
    // line above leaves it true.
    const AttackResultAttributes scene(true, true, QeE_WEAPON_TYPE::BLUNT);
    EXPECT_TRUE(scene.isMyAttack);
    EXPECT_TRUE(scene.isShowAttack);
    EXPECT_FALSE(scene.isHitSuccess);
    EXPECT_FALSE(scene.showDamage);
    EXPECT_EQ(scene.weaponType, QeE_WEAPON_TYPE::BLUNT);
}

} // namespace
