#pragma once

#include "model/records/Goods.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// Goods the client makes itself for the signed-in player (defaults the bag lacks). Main thread only.
struct ClientGoods
{
    // A goods of the signed-in user (number 0 before sign-in), with the current time as expiry.
    static InvenGoods MakeInvenGoods(GoodsType goodsType, std::string subType, int32_t amount);
};

} // namespace Varnholt::Model
