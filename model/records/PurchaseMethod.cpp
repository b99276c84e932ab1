#include "model/records/PurchaseMethod.h"

#include "data/text/LocalizationDB.h"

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
