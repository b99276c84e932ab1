#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Graphic.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class TextureAsset;
}

namespace engine::ui::canvas
{

// A picture cut out of a texture: its region in texture pixels, its nine-slice border (left,
// bottom, right, top), its pivot and its pixels per unit.
struct Sprite
{
    std::string name;
    std::shared_ptr<const TextureAsset> texture;
    Rect rect;
    float borderLeft = 0.0f;
    float borderBottom = 0.0f;
    float borderRight = 0.0f;
    float borderTop = 0.0f;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

// Shows a sprite in its rectangle, tinted by its colour: whole, nine-sliced or filled part way.
// Without a sprite it is a plain rectangle of its colour.
class Image final : public Graphic
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };

    Image() = default;
    Image(const Image& other) = default;

    const std::optional<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::optional<Sprite> sprite);
    // The sprite's name, or empty.
    std::string SpriteName() const;
    Type ImageType() const { return _type; }
    void SetImageType(Type type) { _type = type; }
    // 0..1, for the filled type.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    // The rectangle takes the sprite's size in pixels; nothing without a sprite.
    void SetNativeSize();

    std::string_view KindName() const override { return "Image"; }
    std::string DumpDetails() const override;
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    std::optional<Sprite> _sprite;
    Type _type = Type::Simple;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

// Shows a whole texture (or the part its UV rectangle picks) in its rectangle.
class RawImage final : public Graphic
{
public:
    RawImage() = default;
    RawImage(const RawImage& other) = default;

    const std::shared_ptr<const TextureAsset>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<const TextureAsset> texture);
    // The texture's name, or empty.
    std::string TextureName() const;
    // In 0..1 of the texture: (x, y, width, height) as a rectangle by its edges.
    const engine::Rect& UvRect() const { return _uvRect; }
    void SetUvRect(const engine::Rect& uv) { _uvRect = uv; }
    // The rectangle takes the texture's size times the UV rectangle's size.
    void SetNativeSize();

    std::string_view KindName() const override { return "RawImage"; }
    std::string DumpDetails() const override;
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RawImage>(*this); }

private:
    std::shared_ptr<const TextureAsset> _texture;
    engine::Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine::ui::canvas
