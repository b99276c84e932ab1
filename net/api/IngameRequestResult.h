#pragma once

#include "engine/json/Record.h"
#include "model/records/IngameServerInfo.h"

// A seat on a match server: where to connect, with which seat key, into which room, and whether
// the player's chat is restricted there.
struct IngameRequestResult
{
    bool isChatRestricted = false;
    Varnholt::Model::IngameServerInfo ingameServerInfo;
};
VH_JSON_RECORD(IngameRequestResult, (isChatRestricted), (ingameServerInfo))
