/*
 * Fills latency reports while they are constructed. The base constructor collects the device,
 * network and locator facts itself, and the two derived constructors run it first, then store the
 * figures their callers measured. A source that is absent leaves the field defaults in place, so a
 * report can always be built without a locator or device at hand.
 */
#include "model/records/LatencyModel.h"

#include "engine/json/Record.h"
#include "core/NetworkReachability.h"
#include "core/QeBuildIdentity.h"
#include "core/StringUtil.h"
#include "core/TessIpLocator.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"

namespace Varnholt::Model
{

namespace
{

std::string Limited(const std::string& text, int bytes, int kept)
{
    return StringUtil::GetLimitedByte(text, bytes, kept, engine::TextEncoding::UTF8);
}

} // namespace

LatencyModel::LatencyModel(int64_t userNum, std::string serverIp_) : userNum(userNum), serverIp(std::move(serverIp_))
{
    const TessIpLocator* locator = TessIpLocator::Existing();
    // Without an existing locator, clientIp and isp keep their "Unknown" defaults.
    if (locator != nullptr)
        clientIp = locator->ip;
    osName = std::string(engine::Enum<OsType>::Name(OsTypeHelper::GetOsType()));
    const std::shared_ptr<engine::IDevice> device = engine::Services::Device();
    if (device)
    {
        // The first number is the byte limit that triggers a cut, the second the characters kept:
        // a 60-byte ASCII text ends up as 30 characters plus "...", while one of exactly 50 bytes
        // stays whole.
        osVersion = Limited(device->OperatingSystem(), kOsVersionBytes, kOsVersionKept);
        deviceName = Limited(device->DeviceModel(), kNameBytes, kNameKept);
    }
    if (locator != nullptr)
        isp = Limited(locator->isp, kNameBytes, kNameKept);
    netType = std::string(engine::Enum<NetworkReachability>::Name(InternetReachability::Current()));
    // This lookup may block, and the derived constructors inherit that wait, so avoid building any
    // report where a stall would hurt.
    locationCode = TessIpLocator::Instance()->GetLocationCode();
}

LatencyBattleResultModel::LatencyBattleResultModel(int64_t userNum, std::string serverIp, int32_t max,
                                                   int32_t min, int32_t avg, int32_t count, int32_t pingMax,
                                                   int32_t pingMin, int32_t pingAvg, int32_t pingCount,
                                                   int32_t disconnectCount)
    : LatencyModel(userNum, std::move(serverIp)), latencyMax(max), latencyMin(min), latencyAvg(avg), latencyCount(count)
{
    ingame = true;
    // The parameters hide the inherited members of the same name; without this-> each line would
    // assign a parameter to itself. Base members cannot go in this class's initializer list
    // either.
    this->pingMax = pingMax;
    this->pingMin = pingMin;
    this->pingAvg = pingAvg;
    this->pingCount = pingCount;
    this->disconnectCount = disconnectCount;
}

LatencyHttpModel::LatencyHttpModel(int64_t userNum, std::string serverIp, int32_t httpMax, int32_t httpMin,
                                   int32_t httpAvg, int32_t httpCount, int32_t pingMax, int32_t pingMin,
                                   int32_t pingAvg, int32_t pingCount)
    : LatencyModel(userNum, std::move(serverIp)), httpLatencyMax(httpMax), httpLatencyMin(httpMin), httpLatencyAvg(httpAvg),
      httpLatencyCount(httpCount)
{
    ingame = false;
    disconnectCount = 0;
    this->pingMax = pingMax;
    this->pingMin = pingMin;
    this->pingAvg = pingAvg;
    this->pingCount = pingCount;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(LatencyModel)
VH_JSON_RECORD_INSTANTIATE(LatencyBattleResultModel)
VH_JSON_RECORD_INSTANTIATE(LatencyHttpModel)

} // namespace Varnholt::Model
