#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/MatchEnums.h"

#include <cstdint>

namespace Varnholt::Model
{

// The player's progress in the training tasks: the current task and chapter, and the term's first.
struct TaskSummary
{
    int64_t userNum = 0;
    int32_t taskNum = 0;
    int32_t actNum = 0;
    ActType actType = ActType::NONE;
    ActType startTermActType = ActType::NONE;
    int32_t startTermTaskNum = 0;
    bool playable = false;
    bool cleared = false;
    int32_t clearedCount = 0;

    int32_t GetActNum() const { return actNum; }
    ActType GetActType() const { return actType; }
};
VH_JSON_RECORD(TaskSummary, (userNum, "unm"), (taskNum, "tnm"), (actNum, "anm"), (actType, "atp"),
               (startTermActType, "ptp"), (startTermTaskNum, "ptn"), (playable, "pab"), (cleared, "crd"),
               (clearedCount, "cct"))
VH_JSON_RECORD_EXTERN(TaskSummary)

} // namespace Varnholt::Model
