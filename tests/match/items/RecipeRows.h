#pragma once

#include "data/tables/ItemDB.h"

#include <cstdint>

namespace match_test
{
// A recipe row of the first map, numbered by its result.
inline ItemCombinationData TarskRecipe(int32_t result, int32_t first, int32_t second)
{
    ItemCombinationData recipe;
    recipe.code = result;
    recipe.result = result;
    recipe.augend = first;
    recipe.addend = second;
    recipe.mapType = MapType::TARSK;
    return recipe;
}
} // namespace match_test
