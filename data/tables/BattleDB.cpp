/*
 * Searches the stance and mastery rank rows of the battle table. Lookups return references, never
 * null: a search without a match logs an error and answers an empty row, so callers must recognise
 * a missing row by its contents. Mastery ranks can be found by id, by weapon and grade, or by
 * weapon and the familiarity gained so far.
 */
#include "data/tables/BattleDB.h"

#include "engine/json/Record.h"
#include "data/tables/GameTable.h"

const CharacterStanceData& BattleDB::GetStanceData(int32_t stanceType) const
{
    // The first row with the type wins if the table holds duplicates.
    if (const CharacterStanceData* row = GameTable::FindFirst(
            battleData.stances, [stanceType](const CharacterStanceData& r) { return r.stanceType == stanceType; }))
        return *row;
    QeLogger::LogError("[BattleDB.GetStanceData] Failed to find CharacterStanceData: {0}", stanceType);
    return GameTable::EmptyRow<CharacterStanceData>();
}

const CharacterMasteryRankData& BattleDB::GetMasteryRankData(int32_t masteryId) const
{
    // Compares the id alone, since a mastery id already stands for one weapon and grade.
    if (const CharacterMasteryRankData* row = GameTable::FindFirst(
            battleData.masteryRanks, [masteryId](const CharacterMasteryRankData& r) { return r.masteryId == masteryId; }))
        return *row;
    QeLogger::LogError("[BattleDB.GetMasteryRankData] Fail to find CharactertMasteryRankData: {0}", masteryId);
    return GameTable::EmptyRow<CharacterMasteryRankData>();
}

const CharacterMasteryRankData& BattleDB::GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE weaponType,
                                                                         VeteranGrade grade) const
{
    // No grade is no rank: a player without mastery of the weapon yet, which is not a fault of
    // the table.
    if (grade == VeteranGrade::NONE)
        return GameTable::EmptyRow<CharacterMasteryRankData>();
    // The grade must match exactly; a lower grade of the same weapon is not used instead.
    if (const CharacterMasteryRankData* row =
            GameTable::FindFirst(battleData.masteryRanks, [weaponType, grade](const CharacterMasteryRankData& r)
                                 { return r.weaponType == weaponType && r.grade == grade; }))
        return *row;
    QeLogger::LogError("[BattleDB.GetMasteryRankDataByWeaponType] Fail to find VeteranGrade: {0}",
                       engine::Enum<VeteranGrade>::Name(grade));
    return GameTable::EmptyRow<CharacterMasteryRankData>();
}

const CharacterMasteryRankData& BattleDB::GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE weaponType,
                                                                         float familiarity) const
{
    // Takes the last row of the weapon whose familiarityExp has been reached, so each weapon's
    // rows must stand in ascending order of familiarityExp. With rows at 0, 100 and 200, a
    // familiarity of 150 matches the first two and yields the row at 100; exactly 200 already
    // yields the third.
    if (const CharacterMasteryRankData* row =
            GameTable::FindLast(battleData.masteryRanks, [weaponType, familiarity](const CharacterMasteryRankData& r)
                                { return r.weaponType == weaponType && r.familiarityExp <= familiarity; }))
        return *row;
    // Reached when the weapon has no rows, or when the familiarity lies below its lowest
    // familiarityExp.
    QeLogger::LogError("[BattleDB.GetMasteryRankDataByWeaponType] Fail to find familiarity: {0}, {1}",
                       engine::Enum<QeE_WEAPON_TYPE>::Name(weaponType), familiarity);
    return GameTable::EmptyRow<CharacterMasteryRankData>();
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(CharacterStanceData)
VH_JSON_RECORD_INSTANTIATE(BattleData)
VH_JSON_RECORD_INSTANTIATE(BattleDB::Model)
