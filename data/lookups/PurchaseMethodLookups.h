#pragma once

#include "model/records/PurchaseMethod.h"

#include <string>

namespace Varnholt::Model
{
struct Product;
}

// The texts the screens show for a currency.
namespace PurcharseMethodLookups
{
// The price cell of a shop item: its price text, the currency's icon (empty for none) and a flag
// that is always false.
struct ShopItemData
{
    std::string priceText;
    std::string iconSprite;
    bool flag = false;
};

// The looked-up "not enough of this currency" message; empty for NONE, IAP and any other value.
[[nodiscard]] std::string GetAlertText(Varnholt::Model::PurchaseMethod method);
// The amount format with its {0}: looked up for the gold, gem and point currencies, "{0}" otherwise.
[[nodiscard]] std::string GetCountName(Varnholt::Model::PurchaseMethod method);
// IAP: the store's price text (IStorePrice) and no icon; GOLD, GEM, GORRINPOINT and
// EXPERIMENT_MEMORY: the price in the general number format (at most seven significant digits)
// and the currency's icon; every other method the looked-up "not for sale" text and no icon.
[[nodiscard]] ShopItemData GetShopItemData(Varnholt::Model::PurchaseMethod method,
                                           const Varnholt::Model::Product& product);
} // namespace PurcharseMethodLookups
