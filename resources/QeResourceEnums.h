#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/AtlasType.h"

#include <cstdint>

// Which cache dictionary of the resource manager an asset goes to.
VH_ENUM(QeE_PRELOAD_TYPE, int32_t,
        None = 0,    // everything not listed below
        Global = 1,  // no caller passes it
        Live2D = 2,  // the character-model templates of the skin renderer
        Texture = 3) // textures loaded through LoadImage

// What an object pool holds: only scene objects can be pooled.
VH_ENUM(QeE_RESOURCE_TYPE, int32_t, SceneObject = 0)
