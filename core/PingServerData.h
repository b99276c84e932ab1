#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// One region server of the ping-server answer; the ping checker overwrites pingTime.
struct PingServerData
{
    std::string region;
    std::string regionDetail;
    std::string ipAddr;
    int32_t pingTime = 0; // milliseconds
};
VH_JSON_RECORD(PingServerData, (region, "rg"), (regionDetail, "rgd"), (ipAddr, "ip"), (pingTime, "pingTime"))
VH_JSON_RECORD_EXTERN(PingServerData)

} // namespace Varnholt::Model
