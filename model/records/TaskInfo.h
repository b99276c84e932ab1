#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// One training task: what clearing it gives, and how often the player cleared it.
struct TaskInfo
{
    int32_t taskNum = 0;
    int32_t gold = 0;
    int32_t gem = 0;
    int32_t offensiveSupplyBox = 0;
    int32_t deffensiveSupplyBox = 0;
    int32_t iceBox = 0;
    int32_t lightSupplyBox = 0;
    int32_t rankPoint = 0;
    int32_t clearedCount = 0;
};
VH_JSON_RECORD(TaskInfo, (taskNum, "tsn"), (gold, "gld"), (gem, "gem"), (offensiveSupplyBox, "obx"),
               (deffensiveSupplyBox, "dbx"), (iceBox, "ibx"), (lightSupplyBox, "lbx"), (rankPoint, "rpt"),
               (clearedCount, "cct"))
VH_JSON_RECORD_EXTERN(TaskInfo)

// What clearing a task gave.
struct TaskReward
{
    int32_t taskNum = 0;
    int32_t gold = 0;
    int32_t gem = 0;
    int32_t rankPoint = 0;
};
VH_JSON_RECORD(TaskReward, (taskNum, "tsn"), (gold, "gld"), (gem, "gem"), (rankPoint, "rpt"))
VH_JSON_RECORD_EXTERN(TaskReward)

} // namespace Varnholt::Model
