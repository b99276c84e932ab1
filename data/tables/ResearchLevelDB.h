#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"

#include <cstdint>
#include <string>
#include <vector>

// One researcher level: its experience bound and the reward on reaching it.
struct ResearcherLevelData
{
    int32_t level = 0;
    int32_t minExp = 0;
    Varnholt::Model::Goods rewardGoods;
};
VH_JSON_RECORD(ResearcherLevelData, (level, "l"), (minExp, "e"), (rewardGoods, "r"))
VH_JSON_RECORD_EXTERN(ResearcherLevelData)

// The researcher levels ("researcherLevel"), in ascending order. Read-only once built; main thread
// only.
class ResearchLevelDB
{
public:
    struct Model
    {
        std::vector<ResearcherLevelData> researcherLevels;
        VH_JSON_FRIEND_RECORD(Model, (researcherLevels))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<ResearcherLevelData> researcherLevels;
    // The level of the last row; 0 without rows.
    int32_t maxLevel = 0;

    ResearchLevelDB() = default;
    explicit ResearchLevelDB(Model model);

    // The row of the level, or null.
    const ResearcherLevelData* GetLevelData(int32_t level) const;
    // The row of min(level + 1, maxLevel), or null.
    const ResearcherLevelData* GetNextLevelData(int32_t level) const;
    // The first row (in table order) whose bound is at least the experience gives max(1, its level
    // - 1); 0 when none is.
    int32_t GetLevel(int32_t exp) const;
    static std::string GetLevelIconName(int32_t level);
};
