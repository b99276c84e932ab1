#include "model/records/ActionResult.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "model/records/MatchSeams.h"

namespace Varnholt::Model
{

namespace
{

enum class Blow
{
    MyWeaponBlow,
    WeaponBlowOnMe,
    CastOnMe,
};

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
            if (fight.IsMyAttack(myNickname) && FightAttackTypeExtension::IsBattle(fight.fightAttackType))
                return &fight;
            break;
        case Blow::WeaponBlowOnMe:
            if (fight.IsMyDefence(myNickname) && FightAttackTypeExtension::IsBattle(fight.fightAttackType))
                return &fight;
            break;
        case Blow::CastOnMe:
            if (fight.IsMyDefence(myNickname) && fight.fightAttackType == FightAttackType::Skill)
                return &fight;
            break;
        }
    }
    return nullptr;
}

// Whether `first` stands before `second`; both point into the same list.
bool FirstOfTwo(const FightInfo* first, const FightInfo* second, bool firstWhenAlone)
{
    if (first == nullptr && second == nullptr)
    {
        QeLogger::LogWarning("Not Found FightInfo");
        return false;
    }
    if (first == nullptr)
        return false;
    if (second == nullptr)
        return firstWhenAlone;
    return first < second;
}

} // namespace

// ---- ActionResult ----

const SkillData* ActionResult::skillData() const
{
    if (activatedSkillId == 0)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(activatedSkillId);
}

std::string ActionResult::MyNickname() const
{
    // A reply without its character cannot name the player; the match contexts still can.
    if (MatchSeams::Latency().GetLatency().has_value() && me)
        return me->userNickname;
    return MatchSeams::Contexts().GetMyNickname();
}

const FightInfo* ActionResult::myFightResult() const
{
    return FirstFight(fightInfoList, MyNickname(), Blow::MyWeaponBlow);
}

const FightInfo* ActionResult::enemyFightResult() const
{
    return FirstFight(fightInfoList, MyNickname(), Blow::WeaponBlowOnMe);
}

const FightInfo* ActionResult::enemyCast() const
{
    return FirstFight(fightInfoList, MatchSeams::Contexts().GetMyNickname(), Blow::CastOnMe);
}

bool ActionResult::MyFirstAttck() const
{
    return FirstOfTwo(myFightResult(), enemyFightResult(), true);
}

bool ActionResult::EnemyFirstAttck() const
{
    return FirstOfTwo(enemyFightResult(), myFightResult(), true);
}

// ---- UseFieldSkillResult ----

std::string UseFieldSkillResult::activeFieldName() const
{
    if (!fieldType)
        return std::string();
    const FieldTypeDB& areas = GameDB::TableOf(GameDB::fieldType);
    std::string names;
    bool first = true;
    for (int32_t code : *fieldType)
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

const FightInfo* DamagedByUserAttack::myFightResult() const
{
    return FirstFight(fightInfoList, MatchSeams::Contexts().GetMyNickname(), Blow::MyWeaponBlow);
}

const FightInfo* DamagedByUserAttack::enemyFightResult() const
{
    return FirstFight(fightInfoList, MatchSeams::Contexts().GetMyNickname(), Blow::WeaponBlowOnMe);
}

const FightInfo* DamagedByUserAttack::enemyCast() const
{
    return FirstFight(fightInfoList, MatchSeams::Contexts().GetMyNickname(), Blow::CastOnMe);
}

std::string DamagedByUserAttack::GetEnemyWeaponItemName() const
{
    const int32_t code = GetEnemyWeaponItem();
    if (code == 0)
        return "주먹";
    return GameDB::TableOf(GameDB::item).GetItemName(code);
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(ActionResult)
VH_JSON_RECORD_INSTANTIATE(SearchResult)
VH_JSON_RECORD_INSTANTIATE(UseInventoryItemResult)
VH_JSON_RECORD_INSTANTIATE(UseFieldSkillResult)
VH_JSON_RECORD_INSTANTIATE(DamagedByUserAttack)

} // namespace Varnholt::Model
