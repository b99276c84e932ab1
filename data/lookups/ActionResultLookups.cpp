/*
 * Answers questions about a finished action or an incoming attack by scanning its fight list and
 * by looking up table rows for the ids it carries. The fight lookups share one scan, FirstFight,
 * which differs per caller in the nickname that counts as the player and the kind of blow wanted.
 * The order tests then compare the positions of the two fights found. Fight pointers lead into the
 * record's own list, so the record must outlive them unchanged.
 */
#include "data/lookups/ActionResultLookups.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FightInfoLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "model/records/MatchSeams.h"

namespace Varnholt::Model
{

namespace
{

// Selects the test FirstFight applies: which side the player is on, and whether a weapon blow or a
// cast is wanted.
enum class Blow
{
    MyWeaponBlow,
    WeaponBlowOnMe,
    CastOnMe,
};

// Returns the earliest match in list order, or null when the list is absent or holds no match. The
// list is taken by reference because the result is the address of an element in it; a copy would
// leave the pointer dangling.
const FightInfo* FirstFight(const std::optional<std::vector<FightInfo>>& fights, std::string_view myNickname,
                            Blow blow)
{
    if (!fights)
        return nullptr;
    for (const FightInfo& fight : *fights)
    {
        switch (blow)
        {
        case Blow::MyWeaponBlow:
            if (FightInfoLookups::IsMyAttack(fight, myNickname) &&
                FightAttackTypeExtension::IsBattle(fight.fightAttackType))
                return &fight;
            break;
        case Blow::WeaponBlowOnMe:
            if (FightInfoLookups::IsMyDefence(fight, myNickname) &&
                FightAttackTypeExtension::IsBattle(fight.fightAttackType))
                return &fight;
            break;
        case Blow::CastOnMe:
            if (FightInfoLookups::IsMyDefence(fight, myNickname) &&
                fight.fightAttackType == FightAttackType::Skill)
                return &fight;
            break;
        }
    }
    return nullptr;
}

// Whether `first` stands before `second`; both point into the same list.
bool FirstOfTwo(const FightInfo* first, const FightInfo* second, bool firstWhenAlone)
{
    // Without a fight on either side there is no order to report, so the answer is false whichever
    // side the caller asked about.
    if (first == nullptr && second == nullptr)
    {
        QeLogger::LogWarning("Not Found FightInfo");
        return false;
    }
    if (first == nullptr)
        return false;
    if (second == nullptr)
        return firstWhenAlone;
    // Elements of one vector lie in list order, so the lower address is the earlier fight: entry 0
    // stands before entry 2. Pointers from two different lists would make this comparison
    // meaningless.
    return first < second;
}

std::string MyNickname(const ActionResult& result)
{
    // A reply without its character cannot name the player; the match contexts still can.
    if (MatchSeams::Latency().GetLatency().has_value() && result.me)
        return result.me->userNickname;
    return MatchSeams::Contexts().GetMyNickname();
}

} // namespace

// ---- ActionResult ----

const SkillData* ActionResultLookups::skillData(const ActionResult& result)
{
    if (result.activatedSkillId == 0)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(result.activatedSkillId);
}

const FightInfo* ActionResultLookups::myFightResult(const ActionResult& result)
{
    return FirstFight(result.fightInfoList, MyNickname(result), Blow::MyWeaponBlow);
}

const FightInfo* ActionResultLookups::enemyFightResult(const ActionResult& result)
{
    return FirstFight(result.fightInfoList, MyNickname(result), Blow::WeaponBlowOnMe);
}

const FightInfo* ActionResultLookups::enemyCast(const ActionResult& result)
{
    return FirstFight(result.fightInfoList, MatchSeams::Contexts().GetMyNickname(), Blow::CastOnMe);
}

// With fights {enemy's blow, my blow} this is false and EnemyFirstAttck true. The two are not
// strict opposites: with no weapon blow from either side both return false, so one cannot be
// derived by negating the other.
bool ActionResultLookups::MyFirstAttck(const ActionResult& result)
{
    return FirstOfTwo(myFightResult(result), enemyFightResult(result), true);
}

bool ActionResultLookups::EnemyFirstAttck(const ActionResult& result)
{
    return FirstOfTwo(enemyFightResult(result), myFightResult(result), true);
}

// ---- UseFieldSkillResult ----

std::string UseFieldSkillResultLookups::activeFieldName(const UseFieldSkillResult& result)
{
    if (!result.fieldType)
        return std::string();
    const FieldTypeDB& areas = GameDB::TableOf(GameDB::fieldType);
    std::string names;
    // Tracks whether a name has been written, since the position in the list cannot tell: for
    // three codes whose first has no row, the result is still "B, C" with no leading separator.
    bool first = true;
    for (int32_t code : *result.fieldType)
    {
        const FieldTypeData* area = areas.Find(code);
        if (area == nullptr)
            continue;
        if (!first)
            names += ", ";
        names += area->Name();
        first = false;
    }
    return names;
}

// ---- DamagedByUserAttack ----

const FightInfo* DamagedByUserAttackLookups::myFightResult(const DamagedByUserAttack& attack)
{
    return FirstFight(attack.fightInfoList, MatchSeams::Contexts().GetMyNickname(), Blow::MyWeaponBlow);
}

const FightInfo* DamagedByUserAttackLookups::enemyFightResult(const DamagedByUserAttack& attack)
{
    return FirstFight(attack.fightInfoList, MatchSeams::Contexts().GetMyNickname(), Blow::WeaponBlowOnMe);
}

const FightInfo* DamagedByUserAttackLookups::enemyCast(const DamagedByUserAttack& attack)
{
    return FirstFight(attack.fightInfoList, MatchSeams::Contexts().GetMyNickname(), Blow::CastOnMe);
}

std::string DamagedByUserAttackLookups::GetEnemyWeaponItemName(const DamagedByUserAttack& attack)
{
    const int32_t code = attack.GetEnemyWeaponItem();
    // Code 0 means no weapon, so it is answered here without asking the item table.
    if (code == 0)
        return "주먹";
    return GameDB::TableOf(GameDB::item).GetItemName(code);
}

} // namespace Varnholt::Model
