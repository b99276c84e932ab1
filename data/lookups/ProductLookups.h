#pragma once

#include "model/records/Product.h"

#include <string>

// The product-name formats of draw rewards; a value outside the enumeration answers the empty text.
namespace RouletteRewardLookups
{
// A looked-up format whose {0} is the amount.
[[nodiscard]] std::string StringFormatProductName(Varnholt::Model::RouletteRewardType type);
} // namespace RouletteRewardLookups

// The looked-up description of a start option; a value outside the enumeration answers the empty
// text.
namespace ReadyItemTypeLookups
{
[[nodiscard]] std::string GetDesc(Varnholt::Model::ReadyItemType type);
} // namespace ReadyItemTypeLookups
