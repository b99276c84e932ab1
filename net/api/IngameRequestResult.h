#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/IngameServerInfo.h"

// The answer to a request for a match seat: where to connect and with which keys, and whether
// the player's chat is restricted in that match.
struct IngameRequestResult
{
    bool isChatRestricted = false;
    Varnholt::Model::IngameServerInfo ingameServerInfo;
};
VH_JSON_RECORD(IngameRequestResult, (isChatRestricted), (ingameServerInfo))
VH_JSON_RECORD_EXTERN(IngameRequestResult)
