#pragma once

#include "model/records/MatchStartRecords.h"

#include <string>

namespace Varnholt::Model
{

struct BattleTimeLookups
{
    // True with the empty text when entry is open now; otherwise false with the localised reason
    // ("입장이 불가능합니다." when closed, "입장 가능한 시간이 아니에요." outside the window, which wins). A
    // bound the server left out is not checked.
    static bool IsEnterableTime(const BattleTime& time, std::string& text);
};

} // namespace Varnholt::Model
