#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace Varnholt::Model
{

// The player's league: ten animal groups of five tiers each, tier 5 the lowest. Leagues 1 to 25 are
// the herbivore group, 26 to 50 the carnivore group.
VH_ENUM(League, int32_t, NONE = 0, MOUSE5 = 1, MOUSE4 = 2, MOUSE3 = 3, MOUSE2 = 4, MOUSE1 = 5, RABBIT5 = 6,
        RABBIT4 = 7, RABBIT3 = 8, RABBIT2 = 9, RABBIT1 = 10, HORSE5 = 11, HORSE4 = 12, HORSE3 = 13,
        HORSE2 = 14, HORSE1 = 15, BUFFALO5 = 16, BUFFALO4 = 17, BUFFALO3 = 18, BUFFALO2 = 19, BUFFALO1 = 20,
        ELEPHANT5 = 21, ELEPHANT4 = 22, ELEPHANT3 = 23, ELEPHANT2 = 24, ELEPHANT1 = 25, FOX5 = 26, FOX4 = 27,
        FOX3 = 28, FOX2 = 29, FOX1 = 30, WOLF5 = 31, WOLF4 = 32, WOLF3 = 33, WOLF2 = 34, WOLF1 = 35,
        LION5 = 36, LION4 = 37, LION3 = 38, LION2 = 39, LION1 = 40, BEAR5 = 41, BEAR4 = 42, BEAR3 = 43,
        BEAR2 = 44, BEAR1 = 45, DRAGON5 = 46, DRAGON4 = 47, DRAGON3 = 48, DRAGON2 = 49, DRAGON1 = 50)

// The two league groups: herbivore (leagues 1 to 25) and carnivore (26 to 50).
VH_ENUM(LeagueType, int32_t, NONE = 0, HERBIVOROUS = 1, CARNIVOROUS = 2)

// The animal group of a league, in League order.
VH_ENUM(LeagueTypeDetail, int32_t, NONE = 0, MOUSE = 1, RABBIT = 2, HORSE = 3, BUFFALO = 4, ELEPHANT = 5, FOX = 6,
        WOLF = 7, LION = 8, BEAR = 9, DRAGON = 10)

// A carnivore group as the league class of a tournament.
VH_ENUM(LeagueBorder, int32_t, NONE = 0, FOX = 1, WOLF = 2, LION = 3, BEAR = 4, DRAGON = 5)

// The difficulties of normal match-making.
VH_ENUM(NormalMatchingMode, int32_t, None = 0, Normal1 = 1, Normal2 = 2, Normal3 = 3, Normal4 = 4,
        Normal5 = 5)

} // namespace Varnholt::Model
