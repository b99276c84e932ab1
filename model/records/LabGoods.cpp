/*
 * Adds placed goods to a room's optional list and copies them out by type, keeping a missing list
 * distinct from a list without a match.
 */
#include "model/records/LabGoods.h"

#include "engine/json/Record.h"

namespace Varnholt::Model
{

void LabGoods::AddComponent(int64_t labNum_, const Goods& goods)
{
    if (!labComponentList)
        labComponentList.emplace();
    // Both getters derive a missing value from the goods code, so a goods known only by its code
    // is stored with type and subtype.
    labComponentList->emplace_back(labNum_, goods.goodsType(), goods.subType());
}

std::optional<std::vector<LabComponentGoods>> LabGoods::GetComponents(GoodsType goodsType) const
{
    if (!labComponentList)
        return std::nullopt;
    std::vector<LabComponentGoods> found;
    for (const LabComponentGoods& component : *labComponentList)
    {
        if (component.goodsType == goodsType)
            found.push_back(component);
    }
    return found;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(LabComponentGoods)
VH_JSON_RECORD_INSTANTIATE(LabGoods)

} // namespace Varnholt::Model
