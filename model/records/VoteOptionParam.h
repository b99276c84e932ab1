/*
 * Builds the JSON body of a vote, either in one call through Create or field by field through the
 * setters.
 */
#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Varnholt::Model
{

// The body of a vote: how many votes, for which character classes.
struct VoteOptionParam
{
    int32_t voteCount = 0;
    std::vector<int32_t> characterClassList;

    // The list comes first here, although the count is the first field. The list is taken by value
    // and moved, so a caller that passes a temporary avoids a copy.
    [[nodiscard]] static VoteOptionParam Create(std::vector<int32_t> characterClassList, int32_t voteCount)
    {
        VoteOptionParam param;
        param.characterClassList = std::move(characterClassList);
        param.voteCount = voteCount;
        return param;
    }
    void SetCharacterClassList(std::vector<int32_t> list) { characterClassList = std::move(list); }
    void SetVoteCount(int32_t count) { voteCount = count; }
};
VH_JSON_RECORD(VoteOptionParam, (voteCount, "vcnt"), (characterClassList, "chlt"))
VH_JSON_RECORD_EXTERN(VoteOptionParam)

} // namespace Varnholt::Model
