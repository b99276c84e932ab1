#include "model/state/QePlayerInfo.h"

#include <cmath>
#include <limits>

using Varnholt::Model::AssetType;
using Varnholt::Model::PurchaseMethod;

void QePlayerInfo::UpdateUserData(std::shared_ptr<Varnholt::Model::User> user)
{
    if (!user)
        return;
    _user = std::move(user);
    UpdateUserData();
}

void QePlayerInfo::UpdateUserData()
{
    // The currency counters read the user's asset fields directly, so holding the user is all
    // that is needed until screens subscribe to changes.
}

bool QePlayerInfo::IsEnoughCurrency(PurchaseMethod currencyType, float amount) const
{
    if (!_user || std::isnan(amount))
        return false;
    AssetType asset = AssetType::NONE;
    bool wholeAmount = true;
    switch (currencyType)
    {
    case PurchaseMethod::GOLD:
        asset = AssetType::GOLD;
        wholeAmount = false;
        break;
    case PurchaseMethod::GEM:
        asset = AssetType::GEM;
        wholeAmount = false;
        break;
    case PurchaseMethod::GORRINPOINT:
        asset = AssetType::GORRINPOINT;
        break;
    case PurchaseMethod::CREDIT:
        asset = AssetType::CREDIT;
        break;
    case PurchaseMethod::MILEAGE:
        asset = AssetType::MILEAGE;
        break;
    case PurchaseMethod::EXPERIMENT_MEMORY:
        asset = AssetType::EXPERIMENT_MEMORY;
        break;
    case PurchaseMethod::TOURNAMENT_POINT:
        asset = AssetType::TOURNAMENT_POINT;
        break;
    default:
        return false;
    }
    const int32_t held = _user->getAssetValue(asset);
    if (!wholeAmount)
        return static_cast<float>(held) >= amount;
    // Truncating outside the int range is undefined, so such amounts are decided by their sign.
    const float whole = std::trunc(amount);
    if (whole >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return false;
    if (whole <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return true;
    return held >= static_cast<int32_t>(whole);
}
