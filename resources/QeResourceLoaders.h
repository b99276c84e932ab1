#pragma once

#include "engine/assets/AssetLoaders.h"

#include <memory>

// The loaders every asset source of the game goes through: the engine's defaults (pictures into
// textures, everything else as text or bytes) and object templates from ".prefab" files.
std::shared_ptr<engine::AssetLoaderRegistry> MakeResourceLoaders();
