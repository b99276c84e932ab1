#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <optional>

namespace Varnholt::Model
{

// The player's state in one attendance event (the event itself is a row of the attendance table).
struct AttendanceEventRecord
{
    VH_NESTED_ENUM(EventID, int32_t, NONE = 0, NEW_USER = 1, X_MAS = 2, FIRST_INAPP = 3, SEASON_VOTE = 4,
                   REPEAT = 5)

    int32_t eventId = 0;
    int32_t attendanceCount = 0;
    bool isActivatedNow = false;
    std::optional<engine::json::Instant> startDtm;
    std::optional<engine::json::Instant> lastAttendDtm;
    std::optional<engine::json::Instant> expireDtm;
    bool rewarded = false;

    // The end is now or past; an event without an end counts as expired.
    bool IsExpired() const;
    // Every event but the season vote is shown in the event view.
    bool IsContainEventView() const;
    // The member of that number; NONE for a number that is no member.
    EventID GetEventID() const;
    bool IsGetRewardable() const { return attendanceCount >= 1 && !rewarded; }
};
VH_JSON_RECORD(AttendanceEventRecord, (eventId, "eid"), (attendanceCount, "cnt"), (isActivatedNow, "atv"),
               (startDtm, "sd"), (lastAttendDtm, "lad"), (expireDtm, "ed"), (rewarded, "rwd"))
VH_JSON_RECORD_EXTERN(AttendanceEventRecord)

} // namespace Varnholt::Model
