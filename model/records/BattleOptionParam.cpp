#include "model/records/BattleOptionParam.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"

namespace Varnholt::Model
{

BattleOptionParam BattleOptionParam::createFromProductIds(std::vector<Product> products,
                                                          std::vector<Goods> goodsList,
                                                          std::vector<int32_t> perkList)
{
    BattleOptionParam param;
    param.products = std::move(products);
    param.goodsList = std::move(goodsList);
    param.perkIds = std::move(perkList);
    return param;
}

BattleOptionParam& BattleOptionParam::SetHost(bool isHost)
{
    host = isHost;
    return *this;
}

BattleOptionParam& BattleOptionParam::SetLocationList(std::vector<std::string> targetList)
{
    targetLocationList = std::move(targetList);
    return *this;
}

BattleOptionParam& BattleOptionParam::SetLocation(std::string targetLocation)
{
    targetLocationList.clear();
    targetLocationList.push_back(std::move(targetLocation));
    return *this;
}

std::string BattleOptionParam::GetLocationByIndex(int32_t idx) const
{
    // The list always exists here; an empty one stands for the list the server never sent.
    if (idx < 0 || static_cast<size_t>(idx) >= targetLocationList.size())
    {
        QeLogger::LogError("Index out of range. List<string> targetLocationList");
        return std::string();
    }
    return targetLocationList[static_cast<size_t>(idx)];
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(BattleOptionParam)

} // namespace Varnholt::Model
