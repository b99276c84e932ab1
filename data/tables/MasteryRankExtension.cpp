#include "data/tables/MasteryRankExtension.h"

#include "data/GameDB.h"
#include "data/tables/BattleDB.h"

float MasteryRankExtension::GetLevelUpPercent(const CharacterMasteryRankData& currentRank, float familiarity)
{
    if (currentRank.grade == VeteranGrade::SS)
        return 0.0f;
    const auto next =
        static_cast<VeteranGrade>(engine::Enum<VeteranGrade>::ToUnderlying(currentRank.grade) + 1);
    const CharacterMasteryRankData& nextRank =
        GameDB::TableOf(GameDB::battle).GetMasteryRankDataByWeaponType(currentRank.weaponType, next);
    const float distance = nextRank.familiarityExp - currentRank.familiarityExp;
    if (!(distance > 0.0f))
        return 0.0f;
    return (familiarity - currentRank.familiarityExp) / distance;
}
