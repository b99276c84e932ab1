#include "data/tables/MasteryRankExtension.h"

#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/GameTable.h"

#include <limits>

float MasteryRankExtension::GetLevelUpPercent(const CharacterMasteryRankData& currentRank, float familiarity)
{
    // No rank (grade NONE, the empty row) has no weapon type to find a next grade of.
    if (currentRank.grade == VeteranGrade::SS || currentRank.grade == VeteranGrade::NONE)
        return 0.0f;
    // A grade from data may be any number; the largest one has no next grade to look up.
    const int32_t grade = engine::Enum<VeteranGrade>::ToUnderlying(currentRank.grade);
    if (grade == std::numeric_limits<int32_t>::max())
        return 0.0f;
    const CharacterMasteryRankData& nextRank =
        GameDB::TableOf(GameDB::battle)
            .GetMasteryRankDataByWeaponType(currentRank.weaponType, static_cast<VeteranGrade>(grade + 1));
    // The battle table answers a missing rank with its shared empty row.
    if (&nextRank == &GameTable::EmptyRow<CharacterMasteryRankData>())
        return 0.0f;
    const float distance = nextRank.familiarityExp - currentRank.familiarityExp;
    if (!(distance > 0.0f))
        return 0.0f;
    return (familiarity - currentRank.familiarityExp) / distance;
}
