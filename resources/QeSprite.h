#pragma once

#include "engine/assets/TextureAsset.h"

#include <memory>

// A sprite cut from a texture: the region of the texture it covers, its pivot and its scale.
struct QeSprite
{
    std::shared_ptr<engine::TextureAsset> texture;
    // The covered region, in pixels from the texture's lower left corner.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // The pivot, relative to the region (0, 0 is its lower left corner).
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;
};
