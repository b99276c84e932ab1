#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/CharacterSideRecords.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <vector>

// One stance and what it changes. A default-built row (every member 0) is what the battle table
// answers for a stance it does not have.
class CharacterStanceData
{
public:
    // A CharacterStance number (1 battle, 2 avoid), kept as the table sends it.
    int32_t stanceType = 0;
    float offenceRate = 0;
    float deffenceRate = 0;
    float findEnemyRate = 0;
    float befindEnemyRate = 0;
    float itemFindRate = 0;
};
VH_JSON_RECORD(CharacterStanceData, (stanceType, "sst"), (offenceRate, "ofr"), (deffenceRate, "dfr"),
               (findEnemyRate, "fer"), (befindEnemyRate, "bfr"), (itemFindRate, "ifr"))
VH_JSON_RECORD_EXTERN(CharacterStanceData)

struct BattleData
{
    std::vector<CharacterStanceData> stances;
    // One rank per weapon type and grade; the ranks of one weapon type are expected in ascending
    // familiarity (the familiarity lookup takes the last one reached).
    std::vector<CharacterMasteryRankData> masteryRanks;
};
VH_JSON_RECORD(BattleData, (stances, "sts"), (masteryRanks, "mts"))
VH_JSON_RECORD_EXTERN(BattleData)

// The battle rules table ("battle"): the stances and the weapon-mastery ranks, held in
// GameDB::battle and replaced whole by the next load. Every lookup scans in payload order and
// answers a missing row with a fresh all-zero row (grade NONE) and an error line, never null, so
// a mastery display always has figures to show.
class BattleDB
{
public:
    // The payload: one object "battleData", not a list.
    struct Model
    {
        BattleData battleData;
        VH_JSON_FRIEND_RECORD(Model, (battleData, "battleData"))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    BattleData battleData;

    BattleDB() = default;
    explicit BattleDB(Model model) : battleData(std::move(model.battleData)) {}

    // The first stance row of that type.
    const CharacterStanceData& GetStanceData(int32_t stanceType) const;
    // The first rank of that id.
    const CharacterMasteryRankData& GetMasteryRankData(int32_t masteryId) const;
    // The first rank of that weapon type and grade. Both must match: a progress bar reads the
    // threshold of its own weapon's next grade, and the weapon types' thresholds differ. Grade
    // NONE (no mastery yet) answers the empty row without a log line.
    const CharacterMasteryRankData& GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE weaponType,
                                                                   VeteranGrade grade) const;
    // The rank reached with that familiarity: among the weapon type's ranks whose familiarityExp
    // is not above it, the last in table order.
    const CharacterMasteryRankData& GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE weaponType,
                                                                   float familiarity) const;
};
