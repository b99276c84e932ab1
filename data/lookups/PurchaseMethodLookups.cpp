/*
 * Maps a purchase method to what the screens show for it: the message when the player has too
 * little, the format of an amount, and the price cell of a shop item. Each function has its own
 * switch and its own default, so a new method must be considered in all three.
 */
#include "data/lookups/PurchaseMethodLookups.h"

#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "model/records/IStorePrice.h"
#include "model/records/Product.h"

using Varnholt::Model::PurchaseMethod;

std::string PurcharseMethodLookups::GetAlertText(PurchaseMethod method)
{
    // Each case below either sets the key or returns, so the lookup at the end never receives
    // null.
    const char* key = nullptr;
    switch (method)
    {
    case PurchaseMethod::GOLD:
        key = "금화부족";
        break;
    case PurchaseMethod::GEM:
        key = "보석부족";
        break;
    case PurchaseMethod::GORRINPOINT:
        key = "포인트부족";
        break;
    case PurchaseMethod::CREDIT:
        key = "크레딧부족";
        break;
    case PurchaseMethod::MILEAGE:
        key = "마일리지부족";
        break;
    case PurchaseMethod::EXPERIMENT_MEMORY:
        key = "HV_IP_21";
        break;
    case PurchaseMethod::TOURNAMENT_POINT:
        key = "토너먼트 포인트가 부족합니다";
        break;
    default:
        return {};
    }
    return LocalizationDB::Dynamic(key);
}

std::string PurcharseMethodLookups::GetCountName(PurchaseMethod method)
{
    switch (method)
    {
    case PurchaseMethod::GOLD:
    case PurchaseMethod::GEM:
        return LocalizationDB::Dynamic("{0}개");
    case PurchaseMethod::GORRINPOINT:
        return LocalizationDB::Dynamic("{0}점");
    default:
        // Reached by CREDIT, MILEAGE, EXPERIMENT_MEMORY and TOURNAMENT_POINT too, although they
        // have alert texts. This format is returned as it stands, without a lookup.
        return "{0}";
    }
}

PurcharseMethodLookups::ShopItemData
PurcharseMethodLookups::GetShopItemData(PurchaseMethod method, const Varnholt::Model::Product& product)
{
    switch (method)
    {
    case PurchaseMethod::IAP:
        // The store decides the whole price text here; product.price is not read.
        return {IStorePrice::Current().GetLocalizedPrice(product), {}, false};
    case PurchaseMethod::GOLD:
    case PurchaseMethod::GEM:
    case PurchaseMethod::GORRINPOINT:
    case PurchaseMethod::EXPERIMENT_MEMORY:
        return {engine::Format("{0}", product.price), PurcharseMethodExtension::GetSpriteName(method), false};
    // CREDIT, MILEAGE and TOURNAMENT_POINT end here, so their product's price is not shown.
    default:
        return {LocalizationDB::Dynamic("구매불가"), {}, false};
    }
}
