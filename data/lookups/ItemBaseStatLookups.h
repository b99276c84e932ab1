#pragma once

#include "model/records/ItemBaseStat.h"

#include <string>
#include <utility>

class ItemOptionData;

// The texts of an item stat, from the option rows of the current item table.
struct ItemBaseStatLookups
{
    // The option row of the ability in the current item table, looked up on every read; null when
    // there is none.
    static const ItemOptionData* optionData(const ItemBaseStat& stat);
    // (label, value text) of a tooltip line.
    static std::pair<std::string, std::string> GetItemOptionLable(const ItemBaseStat& stat);
    // The value with its sign ("+" for a positive value), or the empty text for 0.
    static std::string SignedValueText(const ItemBaseStat& stat);
};
