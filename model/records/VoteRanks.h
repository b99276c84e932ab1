#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <map>
#include <string>

namespace Varnholt::Model
{

// One character's standing in a phase of the season vote.
struct VoteCharacterRank
{
    int32_t seasonNum = 0;
    int32_t characterClass = 0;
    int32_t phaseType = 0;
    int32_t rank = 0;
    int32_t voteCount = 0;
    int32_t voteGrade = 0;
    float rankRatio = 0.0f;
    // The result stage (a PhaseDetail number).
    int32_t phaseDetail = 0;
    // The card has been turned open on screen; never sent.
    bool isOpened = false;

    void SetOpenFlag(bool opened) { isOpened = opened; }
    bool IsOpened() const { return isOpened; }
};
VH_JSON_RECORD(VoteCharacterRank, (seasonNum, "snm"), (characterClass, "chc"), (phaseType, "pha"),
               (rank, "rnk"), (voteCount, "vcn"), (voteGrade, "vgr"), (rankRatio, "rrt"),
               (phaseDetail, "phd"))
VH_JSON_RECORD_EXTERN(VoteCharacterRank)

// A voter's rank by the votes cast.
struct VoteCountRank
{
    int64_t userNum = 0;
    std::string nickname;
    int32_t seasonNum = 0;
    int32_t rank = 0;
    int32_t vote = 0;
};
VH_JSON_RECORD(VoteCountRank, (userNum, "unm"), (nickname, "nnm"), (seasonNum, "snm"), (rank, "rnk"),
               (vote, "vcn"))
VH_JSON_RECORD_EXTERN(VoteCountRank)

// A voter's rank in one kind of statistic of a phase.
struct VoteStatistics : VoteCountRank
{
    int32_t statisticsType = 0;
    int32_t phase = 0;
};
VH_JSON_RECORD_DERIVED(VoteStatistics, VoteCountRank, (statisticsType, "stt"), (phase, "pha"))
VH_JSON_RECORD_EXTERN(VoteStatistics)

// A voter's rank among those who voted for one character.
struct VoteUserRank
{
    int64_t userNum = 0;
    std::string nickname;
    int32_t seasonNum = 0;
    int32_t characterClass = 0;
    int32_t rank = 0;
    int32_t characterRank = 0;
    int32_t voteCount = 0;
};
VH_JSON_RECORD(VoteUserRank, (userNum, "unm"), (nickname, "nnm"), (seasonNum, "snm"), (characterClass, "chc"),
               (rank, "rnk"), (characterRank, "crnk"), (voteCount, "vcn"))
VH_JSON_RECORD_EXTERN(VoteUserRank)

// A character's rank in each phase of the vote.
struct VoteResult
{
    int32_t characterClass = 0;
    std::map<int32_t, int32_t> characterRankMap; // phase -> rank
};
VH_JSON_RECORD(VoteResult, (characterClass, "chc"), (characterRankMap, "chrm"))
VH_JSON_RECORD_EXTERN(VoteResult)

} // namespace Varnholt::Model
