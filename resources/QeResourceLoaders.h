#pragma once

#include "engine/assets/AssetLoaders.h"

#include <memory>

// The loaders every asset source of the game goes through: the engine's defaults (pictures into
// textures, everything else as text or bytes), object templates from ".prefab" files and atlas
// descriptions from ".atlas" files.
std::shared_ptr<engine::AssetLoaderRegistry> MakeResourceLoaders();
