/*
 * Holds the state of two canvas graphics, one showing a sprite and one a raw texture. Setting the
 * picture or the fill amount stores it and calls SetAllDirty, while the property readers write the
 * fields directly. Both graphics can also give their rectangle the size of the picture, through
 * RectTransform::SetSize.
 */
#include "engine/ui/canvas/Image.h"

#include "engine/assets/TextureAsset.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/canvas/RectTransform.h"

#include <algorithm>

namespace engine::ui::canvas
{

void Image::SetSprite(std::optional<Sprite> sprite)
{
    _sprite = std::move(sprite);
    SetAllDirty();
}

std::string Image::SpriteName() const
{
    return _sprite ? _sprite->name : std::string();
}

void Image::SetFillAmount(float amount)
{
    // 1.7 is stored as 1 and -0.2 as 0.
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    SetAllDirty();
}

void Image::SetNativeSize()
{
    if (!_sprite || Rect() == nullptr)
        return;
    // One texture pixel becomes one local unit; the sprite's pixelsPerUnit plays no part.
    Rect()->SetSize(_sprite->rect.Size());
}

std::string Image::DumpDetails() const
{
    if (!_sprite)
        return "no sprite";
    std::string details = "sprite " + _sprite->name;
    // Adding 0.5 before the cast rounds to the nearest percent: 0.256 becomes 26.1 and prints 26%.
    if (_type == Type::Sliced)
        details += " sliced";
    else if (_type == Type::Filled)
        details += " filled " + std::to_string(static_cast<int>(_fillAmount * 100.0f + 0.5f)) + "%";
    return details;
}

void Image::ReadProperties(const PropertyReader& read)
{
    Graphic::ReadProperties(read);
    read.Enum("type", _type, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    if (float fill = _fillAmount; read.Float("fillAmount", fill))
        _fillAmount = std::clamp(fill, 0.0f, 1.0f);
    read.Bool("preserveAspect", _preserveAspect);
}

void RawImage::SetTexture(std::shared_ptr<const TextureAsset> texture)
{
    _texture = std::move(texture);
    SetAllDirty();
}

std::string RawImage::TextureName() const
{
    return _texture != nullptr ? _texture->Name() : std::string();
}

void RawImage::SetNativeSize()
{
    if (_texture == nullptr || Rect() == nullptr)
        return;
    // A 256 by 128 texture with a UV rectangle 0.5 wide and 1 high gives 128 by 128.
    Rect()->SetSize({static_cast<float>(_texture->Width()) * _uvRect.Width(),
                     static_cast<float>(_texture->Height()) * _uvRect.Height()});
}

std::string RawImage::DumpDetails() const
{
    return _texture != nullptr ? "texture " + _texture->Name() : "no texture";
}

void RawImage::ReadProperties(const PropertyReader& read)
{
    Graphic::ReadProperties(read);
    read.RectValue("uvRect", _uvRect);
}

} // namespace engine::ui::canvas
