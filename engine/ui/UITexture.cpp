/*
 * Shows a texture through a material or, without one, by a shader name. The setters store their
 * value and mark the widget changed. MaterialInstance is the one place where a material is created
 * or copied, and SetShaderName goes through it so that a shared material keeps its shader.
 * _ownMaterial records whether the present material may be written to directly.
 */
#include "engine/ui/UITexture.h"

#include "engine/runtime/PropertyReader.h"

#include <cmath>

namespace engine::ui
{

void UITexture::SetMainTexture(std::shared_ptr<const TextureAsset> texture)
{
    // Read before the move below. Setting null also clears a name that came from a layout.
    _textureName = texture ? texture->Name() : std::string();
    _texture = std::move(texture);
    MarkAsChanged();
}

void UITexture::SetUVRect(const Rect& uv)
{
    _uv = uv;
    MarkAsChanged();
}

void UITexture::SetMaterial(std::shared_ptr<Material> material)
{
    _material = std::move(material);
    // A material handed in counts as shared, so the next MaterialInstance call copies it first.
    _ownMaterial = false;
    MarkAsChanged();
}

Material& UITexture::MaterialInstance()
{
    if (_material == nullptr)
    {
        _material = std::make_shared<Material>(_shader.empty() ? "Material" : _shader, _shader);
        _ownMaterial = true;
    }
    else if (!_ownMaterial)
    {
        _material = _material->Copy(_material->Name() + " (Instance)");
        _ownMaterial = true;
    }
    // Marked on each call, because the caller may write through the returned reference.
    MarkAsChanged();
    return *_material;
}

std::string UITexture::ShaderName() const
{
    return _material != nullptr ? _material->ShaderName() : _shader;
}

void UITexture::SetShaderName(std::string shader)
{
    // Kept even when a material is present, so that the name applies again once the material is
    // set to null.
    _shader = shader;
    if (_material != nullptr)
        MaterialInstance().SetShaderName(std::move(shader));
    MarkAsChanged();
}

bool UITexture::HasContent() const
{
    // A texture name or a material alone is enough, even while no texture is set.
    return UIBasicSprite::HasContent() &&
           (_texture != nullptr || !_textureName.empty() || _material != nullptr);
}

void UITexture::MakePixelPerfect()
{
    UIWidget::MakePixelPerfect();
    if (_texture == nullptr)
        return;
    // A texture 256 wide with a UV width of 0.5 gives 128; halves are rounded away from zero.
    SetDimensions(static_cast<int>(std::lround(_texture->Width() * _uv.Width())),
                  static_cast<int>(std::lround(_texture->Height() * _uv.Height())));
}

std::string UITexture::MaterialKey() const
{
    if (!HasContent())
        return {};
    std::string key = "texture:" + _textureName;
    // The material's name goes before the shader's: texture "Sky" with material "Glow" in grey
    // mode gives "texture:Sky|Glow+grey".
    if (_material != nullptr)
        key += "|" + _material->Name();
    else if (!_shader.empty())
        key += "|" + _shader;
    if (IsGrey())
        key += "+grey";
    return key;
}

std::string UITexture::DumpDetails() const
{
    std::string text = _textureName.empty() ? std::string("(no texture)") : _textureName;
    const std::string shader = ShaderName();
    if (!shader.empty())
        text += " shader " + shader;
    return text + DescribeDrawing();
}

void UITexture::ReadProperties(const engine::PropertyReader& read)
{
    UIBasicSprite::ReadProperties(read);
    read.String("texture", _textureName);
    read.RectValue("uv", _uv);
    read.String("shader", _shader);
}

} // namespace engine::ui
