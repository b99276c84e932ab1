/*
 * Builds goods owned by whichever user is signed in at the moment of the call, never a remembered
 * one.
 */
#include "model/state/ClientGoods.h"

#include "model/state/QePlayerInfo.h"

namespace Varnholt::Model
{

InvenGoods ClientGoods::MakeInvenGoods(GoodsType goodsType, std::string subType, int32_t amount)
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return InvenGoods(goodsType, std::move(subType), amount, user ? user->userNum : 0);
}

} // namespace Varnholt::Model
