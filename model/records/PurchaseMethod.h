#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/PopupButtonStyle.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// The currency a price is paid in. There is no 5.
VH_ENUM(PurchaseMethod, int32_t, NONE = 0, IAP = 1, GOLD = 2, GEM = 3, GORRINPOINT = 4, CREDIT = 6,
        MILEAGE = 7, EXPERIMENT_MEMORY = 8, TOURNAMENT_POINT = 9)

} // namespace Varnholt::Model

// What the screens show for a currency.
namespace PurcharseMethodExtension
{
// The confirm button of a purchase popup: the plain one for NONE, the gold buy button for GOLD, the
// gem buy button for every other value.
[[nodiscard]] PopupButtonStyle GetPopupStyle(Varnholt::Model::PurchaseMethod method);
// The icon sprite of the currency; empty for NONE, IAP and any other value.
[[nodiscard]] std::string GetSpriteName(Varnholt::Model::PurchaseMethod method);
} // namespace PurcharseMethodExtension
