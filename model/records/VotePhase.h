#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <optional>

namespace Varnholt::Model
{

// Which vote result is on show.
VH_ENUM(PhaseDetail, int32_t, NONE = 0, MIDDLE_RESULT = 1, END_RESULT = 2, MIDDLE_RESULT_2 = 3)

// One phase of the season vote over the characters. Times compare with now; a comparison with a
// date the phase lacks is false.
struct VotePhase
{
    // A phase whose result stays hidden, and the end phase.
    static constexpr int32_t kHiddenResultPhase = 101;
    static constexpr int32_t kEndPhase = 200;

    int32_t seasonNum = 0;
    int32_t phaseType = 0;
    std::optional<engine::json::Instant> beginDtm;
    std::optional<engine::json::Instant> endDtm;
    std::optional<engine::json::Instant> openDtm;
    std::optional<engine::json::Instant> openDtm2;
    int32_t voteCount = 0;
    int32_t safeRank = 0;

    bool IsPhaseTab() const { return phaseType != kEndPhase; }
    bool IsEndPhase() const { return phaseType == kEndPhase; }
    bool IsFinalPhase() const { return voteCount == 1; }
    bool IsVisableResult() const { return phaseType != kHiddenResultPhase && voteCount == 0; }
    // Before the end, with votes left.
    bool IsPossibleVote() const;
    bool IsCurruntPhase() const;
    bool IsTimeToShowMidResult(PhaseDetail detail) const;
    PhaseDetail GetCurrentResultPositon() const;
};
VH_JSON_RECORD(VotePhase, (seasonNum, "snm"), (phaseType, "pha"), (beginDtm, "bdtm"), (endDtm, "edtm"),
               (openDtm, "odtm"), (openDtm2, "odtm2"), (voteCount, "vcn"), (safeRank, "srk"))
VH_JSON_RECORD_EXTERN(VotePhase)

} // namespace Varnholt::Model
