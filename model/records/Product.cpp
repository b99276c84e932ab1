/*
 * Computes promotion prices, judges promotion and badge dates against the wall clock, and picks
 * sprites for draw rewards and start options. Prices pass through SaturatingInt as their last
 * step, so no float reaches an undefined cast. Each date method reads the clock afresh, so two
 * calls in a row may disagree around a boundary.
 */
#include "model/records/Product.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Varnholt::Model
{

namespace
{

engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}

// A float cut toward zero into int32, saturating where the value lies outside its range (a cast
// would be undefined there).
int32_t SaturatingInt(float value)
{
    // NaN fails every comparison, so without this test it would slip past both limits into the
    // cast.
    if (std::isnan(value))
        return 0;
    // The largest int32, 2147483647, has no exact float; the next float up is 2147483648, hence
    // the bound with >=.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace

int32_t Promotion::getSalePrice(const Product* product) const
{
    // Must come first, as the id check below dereferences the pointer.
    if (product == nullptr)
        throw std::invalid_argument("[Promotion.getSalePrice] product is null");
    if (product->productId != productId)
        throw std::invalid_argument("[Promotion.getSalePrice] product " + product->productId +
                                    " is not the product of promotion " + productId);
    // Zero and negative discounts end here, so a negative one cannot raise the price; 9.99 gives
    // 9.
    if (discountPercent < 1)
        return SaturatingInt(product->price);
    // Single precision throughout: the shown price must be what the server charges.
    const float factor = 1.0f - static_cast<float>(discountPercent) / 100.0f;
    // Price 999 at 50 percent: factor 0.5, product 499.5, floored to 499.
    const float discounted = product->price * factor;
    return SaturatingInt(std::floor(discounted));
}

engine::json::Instant Promotion::GetBeginTime() const
{
    // The smallest instant lies before any real date, so a missing start compares as already
    // begun.
    return beginDtm.value_or(engine::json::Instant::min());
}

engine::json::Instant Promotion::GetEndTime() const
{
    // Without an end the answer moves with the clock, so two calls can differ.
    return endDtm ? *endDtm : Now();
}

bool NewProduct::IsExpired() const
{
    if (!endDtm)
    {
        QeLogger::LogError("expired time is null");
        return true;
    }
    // The end itself counts as expired, matching the open upper bound in IsWithinPeriod.
    return Now() >= *endDtm;
}

bool NewProduct::IsBegin() const
{
    if (!beginDtm)
    {
        QeLogger::LogError("begin time is null");
        return false;
    }
    return Now() >= *beginDtm;
}

bool NewProduct::IsWithinPeriod() const
{
    if (!beginDtm || !endDtm)
    {
        QeLogger::LogError("time is null");
        return false;
    }
    // Read once, so both bounds are tested against the same moment.
    const engine::json::Instant now = Now();
    return *beginDtm <= now && now < *endDtm;
}

std::chrono::system_clock::duration NewProduct::remainTime() const
{
    if (!endDtm)
    {
        QeLogger::LogError("expired time is null");
        return std::chrono::system_clock::duration::min();
    }
    // Negative once the end has passed, zero exactly at it.
    return *endDtm - Now();
}

} // namespace Varnholt::Model

using Varnholt::Model::ReadyItemType;
using Varnholt::Model::RouletteRewardType;

std::string RouletteRewardExtension::GetSpriteName(RouletteRewardType type)
{
    switch (type)
    {
    case RouletteRewardType::NONE:
    case RouletteRewardType::OFFENSIVE_SUPPLY_BOX:
    case RouletteRewardType::DEFFENSIVE_SUPPLY_BOX:
    case RouletteRewardType::ICE_BOX:
    case RouletteRewardType::LIGHT_LUNCH_BOX:
        return "Lobby_StartOpt_Icon_item";
    case RouletteRewardType::GOLD:
        return "Lobby_Shop_Item_GDGM002";
    case RouletteRewardType::GEM:
        return "Lobby_Shop_Item_GMIP002";
    case RouletteRewardType::CHARACTER:
        return "Lobby_Shop_Characterpack_Icon";
    }
    // Reached only by a number outside the enumeration; with no default label, compilers can warn
    // when a new member lacks a case.
    return {};
}

std::string ReadyItemTypeExtension::GetSpriteName(ReadyItemType type)
{
    switch (type)
    {
    case ReadyItemType::LIGHT_LUNCH_BOX:
        return "Lobby_Shop_StartOpt_Icon__Lunch";
    case ReadyItemType::OFFENSIVE_SUPPLY_BOX:
        return "Lobby_Shop_StartOpt_Icon__Abox";
    case ReadyItemType::DEFFENSIVE_SUPPLY_BOX:
        return "Lobby_Shop_StartOpt_Icon__Dbox";
    case ReadyItemType::ICE_BOX:
        return "Lobby_Shop_StartOpt_Icon__Ibox";
    case ReadyItemType::INVENTORY_EXTENDER:
        return "Lobby_Shop_StartOpt_Icon_bag";
    case ReadyItemType::NONE:
        return "Lobby_StartOpt_Icon_item";
    }
    return {};
}

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(Product)
VH_JSON_RECORD_INSTANTIATE(Promotion)
VH_JSON_RECORD_INSTANTIATE(NewProduct)
VH_JSON_RECORD_INSTANTIATE(ProvideResult)
VH_JSON_RECORD_INSTANTIATE(RouletteReward)

} // namespace Varnholt::Model
