#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// A streamer's live room, also the body of the room registration.
struct BroadcastRoom
{
    bool isBanner = false;
    int64_t userNum = 0;
    std::string nickname;
    int32_t rankPoint = 0;
    int32_t leaguePoint = 0;
    std::string title;
    std::string langCode;
    std::string platformType;
    std::string webAddress;
    // "concept" is a keyword of the language.
    std::string concept_;
    std::optional<engine::json::Instant> startDtm;
    std::optional<engine::json::Instant> endDtm;
};
VH_JSON_RECORD(BroadcastRoom, (isBanner), (userNum, "unm"), (nickname, "nnm"), (rankPoint, "lrp"),
               (leaguePoint, "leg"), (title, "ttl"), (langCode, "lanc"), (platformType, "pft"),
               (webAddress, "wbad"), (concept_, "conc"), (startDtm, "stdtm"), (endDtm, "eddtm"))
VH_JSON_RECORD_EXTERN(BroadcastRoom)

// The player's streamer record; a player who has one is a streamer.
struct BroadcastInfo
{
    int64_t userNum = 0;
    std::optional<engine::json::Instant> registDtm;
    std::optional<engine::json::Instant> expireDtm;
    int32_t grade = 0;
};
VH_JSON_RECORD(BroadcastInfo, (userNum), (registDtm), (expireDtm), (grade))
VH_JSON_RECORD_EXTERN(BroadcastInfo)

} // namespace Varnholt::Model
