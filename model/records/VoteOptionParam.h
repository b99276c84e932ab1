#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <vector>

namespace Varnholt::Model
{

// The body of a vote: how many votes, for which character classes.
struct VoteOptionParam
{
    int32_t voteCount = 0;
    std::vector<int32_t> characterClassList;
};
VH_JSON_RECORD(VoteOptionParam, (voteCount, "vcnt"), (characterClassList, "chlt"))
VH_JSON_RECORD_EXTERN(VoteOptionParam)

} // namespace Varnholt::Model
