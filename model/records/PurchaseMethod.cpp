/*
 * Maps a currency to its icon and to the look of its buy button, through two independent switches
 * with different fallbacks. A currency added without cases gets no icon but still a gem button.
 */
#include "model/records/PurchaseMethod.h"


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

PopupButtonStyle PurcharseMethodExtension::GetPopupStyle(PurchaseMethod method)
{
    switch (method)
    {
    case PurchaseMethod::NONE:
        return PopupButtonStyle::POSITIVE_SMALL;
    case PurchaseMethod::GOLD:
        return PopupButtonStyle::BUY_GOLD_BUTTON;
    // CREDIT and MILEAGE land here despite having icons of their own, and so does IAP, which has
    // none.
    default:
        return PopupButtonStyle::BUY_GEM_BUTTON;
    }
}
