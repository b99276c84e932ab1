#pragma once

#include "model/records/BonusRewardEvent.h"

#include <string>

namespace Varnholt::Model
{

struct BonusRewardEventLookups
{
    // "BonusEvent/{type}/{target}" (member names) formatted with the rate.
    static std::string GetDesc(const BonusRewardEvent& event);
};

} // namespace Varnholt::Model
