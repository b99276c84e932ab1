#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Varnholt::Model
{

// One ready room of the custom-game lobby: listed by the API, and sent whole as the room to open
// with "createOpenRoom". The password admits players to the room: it never reaches a log line.
struct BroadcastReadyRoom
{
    std::string roomKey;
    // Creation stamp; larger is newer (only orders the list).
    int64_t createdAT = 0;
    std::string battleServerHost;
    int32_t maxCapacity = 0;
    int32_t curCapacity = 0;
    std::string title;
    int32_t leaguePoint = 0;
    int64_t hostUserNum = 0;
    std::string hostUserNick;
    // HIDDEN for a solo room, TEAM_PRIVATE for a team room.
    PlayMode playMode = PlayMode::HIDDEN;
    bool hostObserver = false;
    bool enablePrize = false;
    // Prize place (row of the prize table, from 0) to gems.
    std::map<int32_t, int32_t> prizeMap;
    // Empty for an open room.
    std::string password;
    // The row selected in the list; the client's own mark.
    bool isSelect = false;

    BroadcastReadyRoom() = default;
    BroadcastReadyRoom(std::string roomKey, std::string battleServerHost, std::string title,
                       int64_t hostUserNum, std::string hostUserNick, bool hostObserver, std::string password,
                       PlayMode playMode, int32_t leaguePoint, std::map<int32_t, int32_t> prizeMap,
                       bool enablePrize, bool isSelect, int64_t createdAT, int32_t maxCapacity,
                       int32_t curCapacity)
        : roomKey(std::move(roomKey)), createdAT(createdAT), battleServerHost(std::move(battleServerHost)),
          maxCapacity(maxCapacity), curCapacity(curCapacity), title(std::move(title)),
          leaguePoint(leaguePoint), hostUserNum(hostUserNum), hostUserNick(std::move(hostUserNick)),
          playMode(playMode), hostObserver(hostObserver), enablePrize(enablePrize),
          prizeMap(std::move(prizeMap)), password(std::move(password)), isSelect(isSelect)
    {
    }
};
VH_JSON_RECORD(BroadcastReadyRoom, (roomKey, "rky"), (createdAT, "cat"), (battleServerHost, "bsh"),
               (maxCapacity, "mc"), (curCapacity, "cc"), (title, "ttl"), (leaguePoint, "lrp"),
               (hostUserNum, "hun"), (hostUserNick, "hunk"), (playMode, "bmd"), (hostObserver, "hobs"),
               (enablePrize, "enpz"), (prizeMap, "pzm"), (password, "pwd"), (isSelect, "isSelect"))
VH_JSON_RECORD_EXTERN(BroadcastReadyRoom)

} // namespace Varnholt::Model
