#include "model/state/QeInvenManager.h"

#include <algorithm>

using Varnholt::Model::GoodsType;
using Varnholt::Model::InvenGoods;

std::vector<InvenGoods> QeInvenManager::GetInvenGoodsList(GoodsType goodsType) const
{
    std::vector<InvenGoods> found;
    for (const InvenGoods& goods : _invenGoodsList)
    {
        if (goods.goodsType() == goodsType)
            found.push_back(goods);
    }
    return found;
}

const InvenGoods* QeInvenManager::GetInvenGoods(GoodsType goodsType, std::string_view subType) const
{
    for (const InvenGoods& goods : _invenGoodsList)
    {
        if (goods.goodsType() == goodsType && goods.HasSubType() && goods.subType() == subType)
            return &goods;
    }
    return nullptr;
}

void QeInvenManager::Replace(std::vector<InvenGoods> invenGoodsList)
{
    _invenGoodsList = std::move(invenGoodsList);
    _onUpdateInven.Raise();
}

void QeInvenManager::Update(const InvenGoods& invenGoods, bool isUpdate)
{
    const GoodsType type = invenGoods.goodsType();
    const std::string subType = invenGoods.subType();
    std::erase_if(_invenGoodsList, [&](const InvenGoods& held)
                  { return held.goodsType() == type && held.subType() == subType; });
    _invenGoodsList.push_back(invenGoods);
    if (isUpdate)
        _onUpdateInven.Raise();
}
