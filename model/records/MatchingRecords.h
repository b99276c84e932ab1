#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The records of the match-making server's socket: what a queue or team-room entry sends, and the
// parameters of the notifications it answers with.
namespace Varnholt::Model
{

// The parameter "matchingParam" of EnterMatching and PrepareMatching. The seat key admits the
// player to the match: it is masked in every log line.
struct MatchingParam
{
    int64_t userNum = 0;
    int32_t rankPoint = 0;
    int32_t battleMode = 0;
    int32_t difficulty = 0;
    std::string battleSeatKey;
    std::string locationCode;
    bool host = false;
    bool batchEnd = false;

    MatchingParam() = default;
    MatchingParam(int64_t userNum, int32_t rankPoint, int32_t battleMode, int32_t difficulty,
                  std::string battleSeatKey, std::string locationCode, bool host, bool batchEnd)
        : userNum(userNum), rankPoint(rankPoint), battleMode(battleMode), difficulty(difficulty),
          battleSeatKey(std::move(battleSeatKey)), locationCode(std::move(locationCode)), host(host),
          batchEnd(batchEnd)
    {
    }
};
VH_JSON_RECORD(MatchingParam, (userNum, "un"), (rankPoint, "rp"), (battleMode, "bm"), (difficulty, "df"),
               (battleSeatKey, "bk"), (locationCode, "loc"), (host, "ht"), (batchEnd, "be"))
VH_JSON_RECORD_EXTERN(MatchingParam)

// A member of a team prepare room.
struct MatchingUser
{
    std::string nickname;
    int64_t userNum = 0;
    int32_t rankPoint = 0;
    int32_t teamNumber = 0;
    // The member still plays placement matches.
    bool batchEnd = false;
    // The room owner.
    bool isHost = false;
};
VH_JSON_RECORD(MatchingUser, (nickname, "nnm"), (userNum, "unm"), (rankPoint, "rp"), (teamNumber, "tnm"),
               (batchEnd, "be"), (isHost, "ht"))
VH_JSON_RECORD_EXTERN(MatchingUser)

// MatchingComplete: the room found and the match server that holds it.
struct MatchingResult
{
    std::string roomKey;
    std::string host;
};
VH_JSON_RECORD(MatchingResult, (roomKey), (host))
VH_JSON_RECORD_EXTERN(MatchingResult)

// MatchingWaiting: the team prepare room's code and roster.
struct PrepareMatchingResult
{
    std::string roomKey;
    std::vector<MatchingUser> matchingUserList;
};
VH_JSON_RECORD(PrepareMatchingResult, (roomKey), (matchingUserList))
VH_JSON_RECORD_EXTERN(PrepareMatchingResult)

// MatchingBreak: a member left; matchingStart tells whether the room was already queued.
struct MatchingBreakResult
{
    std::string nickname;
    bool matchingStart = false;
};
VH_JSON_RECORD(MatchingBreakResult, (nickname), (matchingStart))
VH_JSON_RECORD_EXTERN(MatchingBreakResult)

} // namespace Varnholt::Model
