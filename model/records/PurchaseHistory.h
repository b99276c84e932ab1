#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// One recorded purchase. An entry the client appends itself after buying a once-a-day product
// carries only the product id.
struct PurchaseHistory
{
    int64_t userNum = 0;
    std::string productId;
    std::optional<engine::json::Instant> logDtm;
};
VH_JSON_RECORD(PurchaseHistory, (userNum, "usn"), (productId, "pid"), (logDtm, "ldt"))
VH_JSON_RECORD_EXTERN(PurchaseHistory)

} // namespace Varnholt::Model
