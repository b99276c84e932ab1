#pragma once

#include "engine/json/RecordInfo.h"

#include <string>

namespace Varnholt::Model
{

// Where to connect for a match. The seat key admits the player to the room: never logged.
struct IngameServerInfo
{
    std::string address;
    std::string battleSeatKey;
    std::string roomKey;
};
VH_JSON_RECORD(IngameServerInfo, (address, "a"), (battleSeatKey, "t"), (roomKey, "rk"))
VH_JSON_RECORD_EXTERN(IngameServerInfo)

} // namespace Varnholt::Model
