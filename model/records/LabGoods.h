#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"
#include "model/records/LabType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{

// One goods placed in a room.
struct LabComponentGoods
{
    int64_t labNum = 0;
    GoodsType goodsType = GoodsType::NONE;
    std::string subType;

    LabComponentGoods() = default;
    LabComponentGoods(int64_t labNum_, GoodsType goodsType_, std::string subType_)
        : labNum(labNum_), goodsType(goodsType_), subType(std::move(subType_))
    {
    }
};
VH_JSON_RECORD(LabComponentGoods, (labNum, "lnm"), (goodsType, "gds"), (subType, "sbt"))
VH_JSON_RECORD_EXTERN(LabComponentGoods)

// One decorated room of the player: its background and the goods placed in it. A room that never
// had components has no list at all (not an empty one), and keeps none when written back.
struct LabGoods
{
    int64_t userNum = 0;
    int64_t labNum = 0;
    LabType labType = LabType::NONE;
    std::string bgSubType;
    bool isActivated = false;
    std::optional<std::vector<LabComponentGoods>> labComponentList;

    // Places a goods in the room, making the list first when there is none.
    void AddComponent(int64_t labNum_, const Goods& goods);
    // The placed goods of a type, in list order; nothing for a room without a list.
    std::optional<std::vector<LabComponentGoods>> GetComponents(GoodsType goodsType) const;
};
VH_JSON_RECORD(LabGoods, (userNum, "unm"), (labNum, "lnm"), (labType, "ltp"), (bgSubType, "sbt"),
               (isActivated, "acti"), (labComponentList, "cpli"))
VH_JSON_RECORD_EXTERN(LabGoods)

} // namespace Varnholt::Model
