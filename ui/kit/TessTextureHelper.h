#pragma once

#include "engine/math/Rect.h"

#include <memory>
#include <string>

namespace engine
{
class TextureAsset;
}
namespace engine::ui
{
class UITexture;
}

// Shows a texture through a mask: the masking material takes the picture as "_MainTex" and the
// shared mask texture "256" as "_Mask"; the part of the picture shown is set with four floats.
// The mask is loaded on the first use (and again should it be gone). Main thread only.
class TessTextureHelper
{
public:
    static constexpr const char* kMaskShader = "Unlit/Transparent Masked";
    static constexpr const char* kMaskTexture = "256";

    // The target drops its material and draws `image` through a new masking material. Nothing
    // when either is missing. Without the mask texture the material still shows the picture,
    // its mask empty (logged by the resource manager).
    static void CreateMaskingMaterial(engine::ui::UITexture* target,
                                      std::shared_ptr<const engine::TextureAsset> image);
    // Sets the masked area ("_UVRectX", "_UVRectY", "_UVRectWidth", "_UVRectHeight") on the
    // target's material and marks the widget changed. Nothing without a target or a material.
    static void UpdateMaskingShaderProperties(engine::ui::UITexture* target, const engine::Rect& rect);

    // Whether the shader and the mask have been loaded.
    static bool initializeMask();
    // Forgets the loaded mask (tests, between cases).
    static void ResetForTests();
};
