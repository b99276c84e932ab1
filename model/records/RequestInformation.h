#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/League.h"

#include <cstdint>
#include <optional>
#include <string>

VH_ENUM(RequestType, int32_t, NONE = 0, FRIEND_ADD = 1, GAME_INVITE = 2)

// One open friend request or room invitation. The three members the community endpoints pass on
// travel under short keys; the others under their field names.
struct RequestInformation
{
    int64_t index = 0;
    int64_t sendUserNum = 0;
    int64_t recieveUserNum = 0;
    RequestType requestType = RequestType::NONE;
    // For an invitation: the room's play mode, key and server region.
    int32_t mode = 0;
    std::string requestMatchingkey;
    // The receiver's nickname (the sent list shows it) and the sender's (the received list).
    std::string nickname;
    std::string senderNickname;
    Varnholt::Model::League league = Varnholt::Model::League::NONE;
    bool isBatch = false;
    std::optional<engine::json::Instant> addDtm;
    int32_t researcherTitleCode = 0;
    std::string region;
};
VH_JSON_RECORD(RequestInformation, (index), (sendUserNum, "sun"), (recieveUserNum, "run"), (requestType),
               (mode), (requestMatchingkey, "rstr"), (nickname), (senderNickname), (league), (isBatch),
               (addDtm), (researcherTitleCode), (region))
VH_JSON_RECORD_EXTERN(RequestInformation)
