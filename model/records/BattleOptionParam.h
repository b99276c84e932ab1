#pragma once

#include "engine/json/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Varnholt::Model
{

// The loadout sent when asking for a match seat or a room. The products and goods travel as the
// shop's and inventory's records write them.
struct BattleOptionParam
{
    std::vector<engine::json::Value> products;
    std::vector<engine::json::Value> goodsList;
    std::vector<std::string> targetLocationList;
    bool useObserver = false;
    bool host = false;
    std::vector<int32_t> perkIds;
};
VH_JSON_RECORD(BattleOptionParam, (products, "pds"), (goodsList, "gsl"), (targetLocationList, "tll"),
               (useObserver, "uob"), (host, "ht"), (perkIds, "pl"))

} // namespace Varnholt::Model
