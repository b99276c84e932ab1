#pragma once

#include "engine/json/Record.h"
#include "net/api/ApiEndpoint.h"

#include <memory>
#include <string>

// The match endpoints.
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
    };

    static constexpr ApiEndpoint<BattleRunningResult> kBattleRunning{
        ApiMethod::GET, "/battle/running/request", 0, "battleSeatKey,roomKey"};
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> BattleRunning()
    {
        return kBattleRunning.Send();
    }
};
