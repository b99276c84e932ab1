#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/QuestEnums.h"

#include <cstdint>
#include <optional>

namespace Varnholt::Model
{

// The player's progress in one quest. The quest lists are keyed by `questId`; the clear request
// carries `questProgressId`. Times compare with the wall clock's now.
struct QuestProgress
{
    int64_t questProgressId = 0;
    int32_t questId = 0;
    int32_t progress = 0;
    bool cleared = false;
    bool rewarded = false;
    QuestRenewalType renewalType = QuestRenewalType::NONE;
    // None when the server sent no date; such a quest counts as expired (its period never began).
    std::optional<engine::json::Instant> expireDtm;

    // The end of the quest's period; the earliest instant when there is none.
    engine::json::Instant getExpireDtmInUTC() const;
    // No time is left before the end.
    bool isExpired() const;
    // The row's sort key: 4 expired, 3 rewarded, 1 cleared, 2 open.
    int32_t GetCompareFactor() const;
    bool IsComplete() const { return cleared || rewarded; }
};
VH_JSON_RECORD(QuestProgress, (questProgressId, "qpid"), (questId, "qd"), (progress, "pg"), (cleared, "c"),
               (rewarded, "r"), (renewalType, "rt"), (expireDtm, "ed"))
VH_JSON_RECORD_EXTERN(QuestProgress)

} // namespace Varnholt::Model
