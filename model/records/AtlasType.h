#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The UI atlases: each is an object template named after the member that carries the widget
// kit's atlas component. Records name the atlas of their icons; the resource manager loads them.
VH_ENUM(QeE_ATLAS_TYPE, int32_t, None = -1, Common = 0, Common_2 = 1, EffectTotal = 2, Emoticon = 3,
        StatusIcons = 4, MiniMap = 5, PotentialIcons = 6, IngameUI_1st = 7, IngameUI_2nd = 8, LobbyUI = 9,
        LobbyUI_2nd = 10, LobbyUI_3rd = 11, LobbyUI_4th = 12, SeasonTitle = 13, Title = 14,
        cutscene_atlas = 15, Count = 16)
