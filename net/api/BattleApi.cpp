/*
 * Looks up averages in a fetched battle record answer, hands the ping servers to the latency probe
 * and posts a finished match's statistics. The two lookups only read the answer they are called on
 * and return copies, so what they return may outlive it. RequestPingServerList gives its caller
 * nothing to wait for, since the list goes straight to TessPingChecker, while BattleReward returns
 * its request to the caller.
 */
#include "net/api/BattleApi.h"

#include "core/TessPingChecker.h"
#include "engine/json/Record.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"

using Varnholt::Model::UserRadarInfo;

UserRadarInfo BattleApi::AllBattleRecordResult::GetLeagueAverageRadarInfo(Varnholt::Model::League league) const
{
    for (const UserRadarInfo& info : userRadarInfoList)
    {
        if (info.league == league)
            return info;
    }
    return UserRadarInfo();
}

UserRadarInfo BattleApi::AllBattleRecordResult::GetMyAverageRadarInfo() const
{
    if (!myRadarInfoList)
        return UserRadarInfo();
    for (const UserRadarInfo& info : *myRadarInfoList)
    {
        // Both tests are needed: an entry with league NONE but class 3 is passed over.
        if (info.league == Varnholt::Model::League::NONE && info.characterClass == 0)
            return info;
    }
    return UserRadarInfo();
}

void BattleApi::RequestPingServerList()
{
    ApiEndpointRequest<PingServerResult>(
        GetPingServerList(),
        [](std::shared_ptr<PingServerResult> result)
        {
            if (result == nullptr)
                return;
            // Moved, not copied, because nothing reads the answer after this.
            auto list = std::make_shared<std::vector<Varnholt::Model::PingServerData>>(std::move(result->serverList));
            TessPingChecker::Instance()->PingAndRecord(std::move(list));
        });
}

std::shared_ptr<Morwick::Http::HttpRequest>
BattleApi::BattleReward(const Varnholt::Model::LatencyBattleResultModel& log)
{
    return kBattleReward.Send({}, ApiBodyOf(log));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(BattleApi::BattleRunningResult)
VH_JSON_RECORD_INSTANTIATE(BattleApi::BattleRewardResult)
VH_JSON_RECORD_INSTANTIATE(BattleApi::BattleEnterableResult)
VH_JSON_RECORD_INSTANTIATE(BattleApi::AllBattleRecordResult)
VH_JSON_RECORD_INSTANTIATE(BattleApi::CharacterBattleRecordResult)
VH_JSON_RECORD_INSTANTIATE(BattleApi::PingServerResult)
