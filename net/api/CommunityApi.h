#pragma once

#include "engine/json/Record.h"

// The base of the results that carry the server's flag that a new friend request or invitation is
// waiting; no operation of the client reads it, but every such answer carries the key first.
struct CommunityRequsetResult
{
    bool newRequestArrived = false;
};
VH_JSON_RECORD(CommunityRequsetResult, (newRequestArrived))
