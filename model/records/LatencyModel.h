#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// The device and connection facts of a latency report, with ping statistics in milliseconds.
// The operating-system text is cut to its first 30 characters and "..." when it takes more than
// 50 bytes in UTF-8, the device model and the provider to 40 characters and "..." above 64 bytes;
// a cut never splits a character.
struct LatencyModel
{
    static constexpr int kOsVersionBytes = 50;
    static constexpr int kOsVersionKept = 30;
    static constexpr int kNameBytes = 64;
    static constexpr int kNameKept = 40;

    int64_t userNum = 0;
    // The public address and provider as the IP locator found them; "Unknown" without a locator.
    std::string clientIp = "Unknown";
    std::string osName;
    std::string osVersion;
    std::string deviceName;
    std::string isp = "Unknown";
    std::string serverIp;
    std::string netType;
    bool ingame = false;
    std::string locationCode;
    int32_t pingMax = 0;
    int32_t pingMin = 0;
    int32_t pingAvg = 0;
    int32_t pingCount = 0;
    int32_t disconnectCount = 0;

    LatencyModel() = default;
    // Reads the device, the build, the reachability and the IP locator (whose location lookup may
    // block while it asks its service); `serverIp` is the API address the report names.
    LatencyModel(int64_t userNum, std::string serverIp);
};
VH_JSON_RECORD(LatencyModel, (userNum, "unn"), (clientIp, "clip"), (osName, "osna"), (osVersion, "osve"),
               (deviceName, "devn"), (isp, "isp"), (serverIp, "seip"), (netType, "ntyp"), (ingame, "isgm"),
               (locationCode, "lcod"), (pingMax, "pimx"), (pingMin, "pimn"), (pingAvg, "piav"),
               (pingCount, "picn"), (disconnectCount, "dicn"))
VH_JSON_RECORD_EXTERN(LatencyModel)

// A match report: the match socket's latency statistics.
struct LatencyBattleResultModel : LatencyModel
{
    int32_t latencyMax = 0;
    int32_t latencyMin = 0;
    int32_t latencyAvg = 0;
    int32_t latencyCount = 0;

    LatencyBattleResultModel() = default;
    LatencyBattleResultModel(int64_t userNum, std::string serverIp, int32_t max, int32_t min, int32_t avg,
                             int32_t count, int32_t pingMax, int32_t pingMin, int32_t pingAvg, int32_t pingCount,
                             int32_t disconnectCount);
};
VH_JSON_RECORD_DERIVED(LatencyBattleResultModel, LatencyModel, (latencyMax, "lamx"), (latencyMin, "lamn"),
                       (latencyAvg, "laav"), (latencyCount, "lacn"))
VH_JSON_RECORD_EXTERN(LatencyBattleResultModel)

// An HTTP report: the API's latency statistics; it counts no disconnections.
struct LatencyHttpModel : LatencyModel
{
    int32_t httpLatencyMax = 0;
    int32_t httpLatencyMin = 0;
    int32_t httpLatencyAvg = 0;
    int32_t httpLatencyCount = 0;

    LatencyHttpModel() = default;
    LatencyHttpModel(int64_t userNum, std::string serverIp, int32_t httpMax, int32_t httpMin, int32_t httpAvg,
                     int32_t httpCount, int32_t pingMax, int32_t pingMin, int32_t pingAvg, int32_t pingCount);
};
VH_JSON_RECORD_DERIVED(LatencyHttpModel, LatencyModel, (httpLatencyMax, "hlamx"), (httpLatencyMin, "hlamn"),
                       (httpLatencyAvg, "hlaav"), (httpLatencyCount, "hlacn"))
VH_JSON_RECORD_EXTERN(LatencyHttpModel)

} // namespace Varnholt::Model
