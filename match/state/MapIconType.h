#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The kinds of mark the mini-map draws on an area's name plate. Observer_Wickline and RandomBox
// are never enabled for an area.
VH_ENUM(MapIconType, int32_t, None = 0, TEAM_Monster = 1, Azael = 2, Azael_Team = 3, PeaceZone = 4,
        NoItemSearchZone = 5, BurnZone = 6, HieAndSeek = 7, SuperEye = 8, Observer_Wickline = 9, TimeTrail = 10,
        Torso = 11, Octagon = 12, Marionette = 13, RandomBox = 100)
