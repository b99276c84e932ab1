#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The maps of the match world. Item, recipe, skill, area and monster rows carry it; ALL marks a row
// that belongs to both maps.
VH_ENUM(MapType, int32_t, NONE = 0, TARSK = 1, ROVEV = 2, ALL = 10)
