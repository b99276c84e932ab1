#pragma once

#include "engine/ui/Color.h"

#include <memory>
#include <string>

namespace engine
{
class Material;
class Shader;
class TextureAsset;
} // namespace engine

// The map background's two shaders on the background renderer's own material: the search shader
// (day and night pictures, the walk) and the blur shader (fight, defeat and result looks). Every
// property is written only when the material's current shader declares it; otherwise nothing is
// written and a warning names the property and the shader, so a look asked on the wrong shader
// shows up in the log instead of in the picture. Values written stay with the material across a
// swap, as a material keeps its values when its shader changes. Main thread only.
class BackgroundShader
{
public:
    // Looks both shaders up by name and puts the search shader on `material` (the renderer's own
    // copy, never a shared one). A shader nobody registered is logged; the material then carries
    // its name and declares nothing, so every write warns.
    explicit BackgroundShader(std::shared_ptr<engine::Material> material);

    // The blur shader (true) or the search shader (false) on the material.
    void SetShader(bool isUseShader2);
    [[nodiscard]] bool IsBlurShader() const { return isBlurShader; }

    void SetFloat(const std::string& name, float value);
    void SetColor(const std::string& name, const engine::Color& value);
    // The property's value; 0 with a warning when the current shader lacks it.
    [[nodiscard]] float GetFloat(const std::string& name) const;
    // A missing texture is not written (warning).
    void SetTexture(const std::string& name, std::shared_ptr<const engine::TextureAsset> texture);

    [[nodiscard]] const engine::Material& p_material() const { return *material; }
    [[nodiscard]] std::string ShaderName() const;

private:
    std::shared_ptr<const engine::Shader> search;
    std::shared_ptr<const engine::Shader> blur;
    std::shared_ptr<engine::Material> material;
    bool isBlurShader = false;
};
