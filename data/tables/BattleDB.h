#pragma once

#include "engine/json/Record.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <vector>

// One rank of weapon familiarity: the familiarity a weapon type needs for a grade.
class CharacterMasteryRankData
{
public:
    int32_t masteryId = 0;
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    VeteranGrade grade = VeteranGrade::NONE;
    float familiarityExp = 0;
};
VH_JSON_RECORD(CharacterMasteryRankData, (masteryId, "mid"), (weaponType, "wpt"), (grade, "grd"),
               (familiarityExp, "fex"))

// One stance and what it changes.
class CharacterStanceData
{
public:
    int32_t stanceType = 0;
    float offenceRate = 0;
    float deffenceRate = 0;
    float findEnemyRate = 0;
    float befindEnemyRate = 0;
    float itemFindRate = 0;
};
VH_JSON_RECORD(CharacterStanceData, (stanceType, "sst"), (offenceRate, "ofr"), (deffenceRate, "dfr"),
               (findEnemyRate, "fer"), (befindEnemyRate, "bfr"), (itemFindRate, "ifr"))

struct BattleData
{
    std::vector<CharacterStanceData> stances;
    // The ranks of one weapon type are expected in ascending familiarity.
    std::vector<CharacterMasteryRankData> masteryRanks;
};
VH_JSON_RECORD(BattleData, (stances, "sts"), (masteryRanks, "mts"))

// The battle rules table ("battle"): stances and weapon-mastery ranks. Every lookup answers a
// missing row with a fresh all-zero row and an error line, never null.
//
// Its load job joins the loader with the rest of the battle rules; until then GameDB::battle holds
// nothing and TableOf answers this table without rows.
class BattleDB
{
public:
    struct Model
    {
        BattleData battleData;
        VH_JSON_FRIEND_RECORD(Model, (battleData, "battleData"))
    };

    BattleData battleData;

    BattleDB() = default;
    explicit BattleDB(Model model) : battleData(std::move(model.battleData)) {}

    const CharacterStanceData& GetStanceData(int32_t stanceType) const;
    const CharacterMasteryRankData& GetMasteryRankData(int32_t masteryId) const;
    // The first rank of the grade, whatever its weapon type (callers only read its familiarity
    // threshold and grade, which the ranks of one grade share).
    const CharacterMasteryRankData& GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE weaponType,
                                                                   VeteranGrade grade) const;
    // Among the weapon type's ranks whose familiarityExp is not above the familiarity, the last
    // in table order.
    const CharacterMasteryRankData& GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE weaponType,
                                                                   float familiarity) const;
};
