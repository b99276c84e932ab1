#pragma once

#include "model/records/CharacterSideRecords.h"

// The progress of a weapon mastery toward its next grade, as the mastery badges and bars show it.
class MasteryRankExtension
{
public:
    // 0 at the top grade SS. Otherwise (familiarity - the rank's familiarityExp) divided by the
    // distance to the next grade's threshold, the next grade's rank being that of the same weapon
    // type and grade + 1 in the battle table (GameDB::battle). When the table has no such rank, or
    // its threshold is not above the rank's, there is no distance to measure and the answer is 0.
    static float GetLevelUpPercent(const CharacterMasteryRankData& currentRank, float familiarity);
};
