/*
 * Finds researcher levels by number or by experience and picks the icon for a level. maxLevel is
 * taken once from the last row and caps GetNextLevelData, so the rows must arrive in ascending
 * order and stay unchanged afterwards.
 */
#include "data/tables/ResearchLevelDB.h"

#include "engine/json/Record.h"
#include "data/tables/GameTable.h"

#include <algorithm>

ResearchLevelDB::ResearchLevelDB(Model model) : researcherLevels(std::move(model.researcherLevels))
{
    // back() on an empty vector is undefined, so without rows maxLevel keeps its 0.
    if (!researcherLevels.empty())
        maxLevel = researcherLevels.back().level;
}

const ResearcherLevelData* ResearchLevelDB::GetLevelData(int32_t level) const
{
    return GameTable::FindFirst(researcherLevels,
                                [level](const ResearcherLevelData& row) { return row.level == level; });
}

const ResearcherLevelData* ResearchLevelDB::GetNextLevelData(int32_t level) const
{
    // Written so that the largest level does not overflow on the way.
    return GetLevelData(level >= maxLevel ? maxLevel : level + 1);
}

// With bounds 0, 100 and 300 for levels 1 to 3, 150 stops at the row of level 3 and gives 2.
// Experience 0 stops at level 1, where max lifts the 0 back to 1.
int32_t ResearchLevelDB::GetLevel(int32_t exp) const
{
    const ResearcherLevelData* row = GameTable::FindFirst(
        researcherLevels, [exp](const ResearcherLevelData& r) { return r.minExp >= exp; });
    if (row == nullptr)
        return 0;
    return std::max(1, row->level - 1);
}

// Upper ends are inclusive: 10 is still the first icon, 11 to 30 the second, 31 the third.
std::string ResearchLevelDB::GetLevelIconName(int32_t level)
{
    if (level < 11)
        return "Icon_Userlevel_01";
    if (level <= 30)
        return "Icon_Userlevel_02";
    if (level <= 60)
        return "Icon_Userlevel_03";
    if (level <= 90)
        return "Icon_Userlevel_04";
    return "Icon_Userlevel_05";
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(ResearcherLevelData)
VH_JSON_RECORD_INSTANTIATE(ResearchLevelDB::Model)
