#pragma once

#include "core/PingServerData.h"
#include "engine/json/RecordInfo.h"
#include "model/records/BattleHistory.h"
#include "model/records/BattleResult.h"
#include "model/records/LatencyModel.h"
#include "model/records/League.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/RankingRecords.h"
#include "model/records/UserRadarInfo.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The match endpoints outside the match socket: servers to probe, the running match, a finished
// match's result, the beta mode's entry and the battle records of a season.
class BattleApi
{
public:
    // Where the running match of the player is.
    struct BattleRunningResult
    {
        bool isChatRestricted = false;
        std::string battleHost;
        bool isStarted = false;
        std::string battleSeatKey;
        std::string roomKey;
        VH_JSON_FRIEND_RECORD(BattleRunningResult, (isChatRestricted), (battleHost), (isStarted),
                              (battleSeatKey), (roomKey))
        VH_JSON_FRIEND_RECORD_EXTERN(BattleRunningResult)
    };

    struct BattleRewardResult
    {
        // None when the answer carries no result (or null): the fetch then counts as failed.
        std::optional<Varnholt::Model::BattleResult> battleResult;
        VH_JSON_FRIEND_RECORD(BattleRewardResult, (battleResult))
        VH_JSON_FRIEND_RECORD_EXTERN(BattleRewardResult)
    };

    struct BattleEnterableResult
    {
        Varnholt::Model::BattleTime timeRange;
        VH_JSON_FRIEND_RECORD(BattleEnterableResult, (timeRange))
        VH_JSON_FRIEND_RECORD_EXTERN(BattleEnterableResult)
    };

    struct AllBattleRecordResult
    {
        std::vector<BattleRecordDetail> recordDetailList;
        std::vector<Varnholt::Model::UserRadarInfo> userRadarInfoList;
        // Absent in some answers; then there is no own average.
        std::optional<std::vector<Varnholt::Model::UserRadarInfo>> myRadarInfoList;
        Varnholt::Model::BattleRecord battleRecord;
        VH_JSON_FRIEND_RECORD(AllBattleRecordResult, (recordDetailList), (userRadarInfoList), (myRadarInfoList),
                              (battleRecord))
        VH_JSON_FRIEND_RECORD_EXTERN(AllBattleRecordResult)

        // The league's average: the first entry of that league, or an empty record.
        [[nodiscard]] Varnholt::Model::UserRadarInfo GetLeagueAverageRadarInfo(Varnholt::Model::League league) const;
        // The player's overall average (league NONE, class 0), or an empty record.
        [[nodiscard]] Varnholt::Model::UserRadarInfo GetMyAverageRadarInfo() const;
    };

    struct CharacterBattleRecordResult
    {
        BattleRecordDetail recordDetail;
        VH_JSON_FRIEND_RECORD(CharacterBattleRecordResult, (recordDetail))
        VH_JSON_FRIEND_RECORD_EXTERN(CharacterBattleRecordResult)
    };

    struct PingServerResult
    {
        std::vector<Varnholt::Model::PingServerData> serverList;
        VH_JSON_FRIEND_RECORD(PingServerResult, (serverList))
        VH_JSON_FRIEND_RECORD_EXTERN(PingServerResult)
    };

    // The seat and room keys of a running match admit the player to it: masked in every log line.
    static constexpr ApiEndpoint<BattleRunningResult> kBattleRunning{
        ApiMethod::GET, "/battle/running/request", 0, "battleSeatKey,roomKey"};
    static constexpr ApiEndpoint<PingServerResult> kPingServerList{ApiMethod::GET, "/pingServerList"};
    static constexpr ApiEndpoint<BattleRewardResult> kBattleReward{ApiMethod::POST, "/battle/result"};
    static constexpr ApiEndpoint<BattleEnterableResult> kIsEnterableBetaMode{ApiMethod::GET,
                                                                             "/battle/decisionStartGame"};
    static constexpr ApiEndpoint<AllBattleRecordResult> kAllBattleRecord{ApiMethod::GET,
                                                                         "/battle/record/all/{0}/{1}/{2}"};
    static constexpr ApiEndpoint<CharacterBattleRecordResult> kCharacterBattleRecord{
        ApiMethod::GET, "/battle/record/character/{0}/{1}/{2}/{3}"};
    static constexpr ApiEndpoint<AllBattleRecordResult> kSeasonAllBattleRecord{ApiMethod::GET,
                                                                               "/battle/record/detailAll/{0}/{1}"};

    // Asks for the servers to probe and hands them to the latency probe; an error is only logged
    // and the probe keeps what it had.
    static void RequestPingServerList();
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetPingServerList()
    {
        return kPingServerList.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> BattleRunning()
    {
        return kBattleRunning.Send();
    }
    // The finished match's reward, sending the match's latency statistics.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    BattleReward(const Varnholt::Model::LatencyBattleResultModel& log);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> IsEnterableBetaMode()
    {
        return kIsEnterableBetaMode.Send();
    }
    // The user number is written as a 64-bit number like every other one; numbers that fit in
    // 32 bits read the same on the wire.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AllBattleRecord(int32_t season, int64_t userNum,
                                                                                     int32_t battleMode)
    {
        return kAllBattleRecord.Send({season, userNum, battleMode});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    CharacterBattleRecord(int32_t season, int64_t userNum, int32_t battleMode, int32_t characterCode)
    {
        return kCharacterBattleRecord.Send({season, userNum, battleMode, characterCode});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> SeasonAllBattleRecord(int32_t season,
                                                                                           int64_t userNum)
    {
        return kSeasonAllBattleRecord.Send({season, userNum});
    }
};
