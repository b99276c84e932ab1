#pragma once

#include "engine/assets/TextureAsset.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBasicSprite.h"

#include <memory>

namespace engine::ui
{

// A whole texture (or the part given by the UV rectangle), optionally through a material.
class UITexture : public UIBasicSprite
{
public:
    UITexture() = default;
    UITexture(const UITexture& other) = default;

    const std::shared_ptr<const TextureAsset>& MainTexture() const { return _texture; }
    void SetMainTexture(std::shared_ptr<const TextureAsset> texture);
    // The name of the texture set, or the name a layout gave (kept for the dump until one is set).
    const std::string& TextureName() const { return _textureName; }

    // The part of the texture shown, in 0..1 texture coordinates (default the whole).
    const Rect& UVRect() const { return _uv; }
    void SetUVRect(const Rect& uv);

    // The shared material, or null.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);
    // The widget's own copy of its material, made on first use (so changing its values touches
    // no other widget); a new material of the shader name when there is none.
    Material& MaterialInstance();
    // The shader of the material, or of the shader name set without a material.
    std::string ShaderName() const;
    void SetShaderName(std::string shader);

    // Texture size times the UV rectangle's size.
    void MakePixelPerfect() override;
    std::string MaterialKey() const override;
    std::string_view KindName() const override { return "Texture"; }
    std::string DumpDetails() const override;

    // Reads "texture" (a name, for the record), "uv" ([x, y, w, h]), "shader" and the basic
    // sprite properties.
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UITexture>(*this); }

protected:
    bool HasContent() const override;

private:
    std::shared_ptr<const TextureAsset> _texture;
    std::string _textureName;
    Rect _uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<Material> _material;
    bool _ownMaterial = false;
    std::string _shader;
};

} // namespace engine::ui
