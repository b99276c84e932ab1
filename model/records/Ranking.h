#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/League.h"
#include "model/records/RankingRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// One row of the season's top rankings; a rank of 0 means no place.
struct Ranking
{
    int32_t rank = 0;
    int32_t rankPoint = 0;
    std::string nickname;
    League league = League::NONE;
    std::optional<BattleRecord> battleRecord;
};
VH_JSON_RECORD(Ranking, (rank), (rankPoint), (nickname), (league), (battleRecord))
VH_JSON_RECORD_EXTERN(Ranking)

} // namespace Varnholt::Model
