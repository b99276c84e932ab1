#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// Which cache dictionary of the resource manager an asset goes to.
VH_ENUM(QeE_PRELOAD_TYPE, int32_t,
        None = 0,    // everything not listed below
        Global = 1,  // no caller passes it
        Live2D = 2,  // the character-model templates of the skin renderer
        Texture = 3) // textures loaded through LoadImage

// The UI atlases: each is an object template named after the member that carries the widget
// kit's atlas component.
VH_ENUM(QeE_ATLAS_TYPE, int32_t, None = -1, Common = 0, Common_2 = 1, EffectTotal = 2, Emoticon = 3,
        StatusIcons = 4, MiniMap = 5, PotentialIcons = 6, IngameUI_1st = 7, IngameUI_2nd = 8, LobbyUI = 9,
        LobbyUI_2nd = 10, LobbyUI_3rd = 11, LobbyUI_4th = 12, SeasonTitle = 13, Title = 14,
        cutscene_atlas = 15, Count = 16)

// What an object pool holds: only scene objects can be pooled.
VH_ENUM(QeE_RESOURCE_TYPE, int32_t, SceneObject = 0)
