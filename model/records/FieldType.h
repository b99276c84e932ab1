#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The areas of the match maps: the first map 1 to 24, the second 101 to 114 (113 is not used).
// Every area has its row in the map-area table; records carry an area as its number, and the text
// lookups use the member names ("Concept/Map_Name/HARBOR"), so the names are data.
VH_ENUM(FieldType, int32_t, NONE = 0, HARBOR = 1, FACTORY = 2, SLUM = 3, VILLAGE_HALL = 4, FIRE_STATION = 5,
        POND = 6, CHURCH = 7, HOTEL = 8, ALLEY = 9, SCHOOL = 10, LABORATORY = 11, TUNNEL = 12, UPTOWN = 13,
        ARCHER_CENTER = 14, TRAIL = 15, CEMETERY = 16, HOSPITAL = 17, FOREST = 18, CLEAN_WELL = 19, TEMPLE = 20,
        SANDY_BEACH = 21, LIGHTHOUSE = 22, POWCAMP = 23, RANDOM_TARSK = 24, STATION = 101, MILITARY_BASE = 102,
        MOUNTAIN = 103, ISLAND = 104, BRIDGE = 105, ROVEV_FOREST = 106, LAKE = 107, BOULEVARD = 108,
        SPORTS_COMPLEX = 109, AVENUE = 110, CONVENTION_CENTER = 111, POST_OFFICE = 112, RANDOM_ROVEV = 114)
