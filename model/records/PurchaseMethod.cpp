#include "model/records/PurchaseMethod.h"

#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "model/records/IStorePrice.h"
#include "model/records/Product.h"

using Varnholt::Model::PurchaseMethod;

std::string PurcharseMethodExtension::GetSpriteName(PurchaseMethod method)
{
    switch (method)
    {
    case PurchaseMethod::GOLD:
        return "Common_Icon_Gold";
    case PurchaseMethod::GEM:
        return "Common_Icon_Gem";
    case PurchaseMethod::GORRINPOINT:
        return "Common_Icon_GorrinPoint";
    case PurchaseMethod::CREDIT:
        return "Common_Icon_Credit";
    case PurchaseMethod::MILEAGE:
        return "Common_Icon_Mileage";
    case PurchaseMethod::EXPERIMENT_MEMORY:
        return "Common_Icon_Experimental_memory";
    case PurchaseMethod::TOURNAMENT_POINT:
        return "Tp_Icon";
    default:
        return {};
    }
}

std::string PurcharseMethodExtension::GetAlertText(PurchaseMethod method)
{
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

PopupButtonStyle PurcharseMethodExtension::GetPopupStyle(PurchaseMethod method)
{
    switch (method)
    {
    case PurchaseMethod::NONE:
        return PopupButtonStyle::POSITIVE_SMALL;
    case PurchaseMethod::GOLD:
        return PopupButtonStyle::BUY_GOLD_BUTTON;
    default:
        return PopupButtonStyle::BUY_GEM_BUTTON;
    }
}

std::string PurcharseMethodExtension::GetCountName(PurchaseMethod method)
{
    switch (method)
    {
    case PurchaseMethod::GOLD:
    case PurchaseMethod::GEM:
        return LocalizationDB::Dynamic("{0}개");
    case PurchaseMethod::GORRINPOINT:
        return LocalizationDB::Dynamic("{0}점");
    default:
        return "{0}";
    }
}

PurcharseMethodExtension::ShopItemData
PurcharseMethodExtension::GetShopItemData(PurchaseMethod method, const Varnholt::Model::Product& product)
{
    switch (method)
    {
    case PurchaseMethod::IAP:
        return {IStorePrice::Current().GetLocalizedPrice(product), {}, false};
    case PurchaseMethod::GOLD:
    case PurchaseMethod::GEM:
    case PurchaseMethod::GORRINPOINT:
    case PurchaseMethod::EXPERIMENT_MEMORY:
        return {engine::Format("{0}", product.price), GetSpriteName(method), false};
    default:
        return {LocalizationDB::Dynamic("구매불가"), {}, false};
    }
}
