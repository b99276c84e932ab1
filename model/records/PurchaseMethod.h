#pragma once

#include "engine/reflect/Enum.h"
#include "ui/widgets/PopupButtonStyle.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// The currency a price is paid in. There is no 5.
VH_ENUM(PurchaseMethod, int32_t, NONE = 0, IAP = 1, GOLD = 2, GEM = 3, GORRINPOINT = 4, CREDIT = 6,
        MILEAGE = 7, EXPERIMENT_MEMORY = 8, TOURNAMENT_POINT = 9)

struct Product;

} // namespace Varnholt::Model

// What the screens show for a currency.
namespace PurcharseMethodExtension
{
// The price cell of a shop item: its price text, the currency's icon (empty for none) and a flag
// that is always false.
struct ShopItemData
{
    std::string priceText;
    std::string iconSprite;
    bool flag = false;
};

// The confirm button of a purchase popup: the plain one for NONE, the gold buy button for GOLD, the
// gem buy button for every other value.
[[nodiscard]] PopupButtonStyle GetPopupStyle(Varnholt::Model::PurchaseMethod method);
// The icon sprite of the currency; empty for NONE, IAP and any other value.
[[nodiscard]] std::string GetSpriteName(Varnholt::Model::PurchaseMethod method);
// The looked-up "not enough of this currency" message; empty for NONE, IAP and any other value.
[[nodiscard]] std::string GetAlertText(Varnholt::Model::PurchaseMethod method);
// The amount format with its {0}: looked up for the gold, gem and point currencies, "{0}" otherwise.
[[nodiscard]] std::string GetCountName(Varnholt::Model::PurchaseMethod method);
// IAP: the store's price text (IStorePrice) and no icon; GOLD, GEM, GORRINPOINT and
// EXPERIMENT_MEMORY: the price in the general number format (at most seven significant digits)
// and the currency's icon; every other method the looked-up "not for sale" text and no icon.
[[nodiscard]] ShopItemData GetShopItemData(Varnholt::Model::PurchaseMethod method,
                                           const Varnholt::Model::Product& product);
} // namespace PurcharseMethodExtension
