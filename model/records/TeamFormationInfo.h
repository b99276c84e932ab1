#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <vector>

namespace Varnholt::Model
{

// The two sides of a private team room as the host arranged them, sent with "changeTeam".
struct TeamFormationInfo
{
    std::vector<int64_t> redUserNum;
    std::vector<int64_t> blueUserNum;
};
VH_JSON_RECORD(TeamFormationInfo, (redUserNum, "runm"), (blueUserNum, "bunm"))
VH_JSON_RECORD_EXTERN(TeamFormationInfo)

} // namespace Varnholt::Model
