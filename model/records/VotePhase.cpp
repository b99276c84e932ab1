/*
 * Answers where a vote stands by comparing the current UTC time with its optional dates. Both
 * comparison helpers are strict and give false for a missing date, so without an end date voting
 * is not possible and no phase is current.
 */
#include "model/records/VotePhase.h"

#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

namespace
{

engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}

bool Before(const engine::json::Instant& now, const std::optional<engine::json::Instant>& date)
{
    return date && now < *date;
}

bool After(const engine::json::Instant& now, const std::optional<engine::json::Instant>& date)
{
    return date && *date < now;
}

} // namespace

bool VotePhase::IsPossibleVote() const
{
    return Before(Now(), endDtm) && voteCount > 0;
}

bool VotePhase::IsCurruntPhase() const
{
    // The clock is read once so that both bounds are tested against the same moment; the start is
    // inclusive, the end exclusive.
    const engine::json::Instant now = Now();
    return beginDtm && *beginDtm <= now && Before(now, endDtm);
}

bool VotePhase::IsTimeToShowMidResult(PhaseDetail detail) const
{
    switch (detail)
    {
    case PhaseDetail::MIDDLE_RESULT:
        return After(Now(), openDtm);
    case PhaseDetail::MIDDLE_RESULT_2:
        return After(Now(), openDtm2);
    default:
        return false;
    }
}

PhaseDetail VotePhase::GetCurrentResultPositon() const
{
    const engine::json::Instant now = Now();
    // With the dates 10:00 and 12:00, 9:00 gives MIDDLE_RESULT, 11:00 and exactly 12:00 give
    // MIDDLE_RESULT_2, and 12:01 gives END_RESULT. With both dates missing the answer is
    // MIDDLE_RESULT_2.
    if (Before(now, openDtm))
        return PhaseDetail::MIDDLE_RESULT;
    return After(now, openDtm2) ? PhaseDetail::END_RESULT : PhaseDetail::MIDDLE_RESULT_2;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(VotePhase)

} // namespace Varnholt::Model
