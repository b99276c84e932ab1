#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>

namespace Varnholt::Model
{

// One tutorial of the player and whether it is cleared.
struct UserTutorial
{
    int64_t userNum = 0;
    int32_t tutorialNum = 0;
    bool cleared = false;
};
VH_JSON_RECORD(UserTutorial, (userNum, "unm"), (tutorialNum, "ttn"), (cleared, "clr"))
VH_JSON_RECORD_EXTERN(UserTutorial)

} // namespace Varnholt::Model
