#pragma once

#include "engine/json/RecordInfo.h"

#include <optional>
#include <vector>

namespace Varnholt::Model::Spectator
{

// The reply to "observerInfo": a piece of the watched match's action log. The actions stay JSON
// values until the observer's replay reads them into its own records.
struct ObserverActionResult
{
    std::vector<engine::json::Value> battleActionList;
    // The server holds more actions than it sent; the observer asks again at once.
    bool moreData = false;
    std::optional<engine::json::Instant> startDtm;
    std::optional<engine::json::Instant> curDtm;
};
VH_JSON_RECORD(ObserverActionResult, (battleActionList), (moreData), (startDtm), (curDtm))
VH_JSON_RECORD_EXTERN(ObserverActionResult)

} // namespace Varnholt::Model::Spectator
