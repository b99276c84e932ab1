#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"

namespace engine
{

// A decoded 2D picture served by the asset store.
class TextureAsset final : public Asset
{
public:
    explicit TextureAsset(Texture2D texture) : Asset(texture.name), _texture(std::move(texture)) {}

    const Texture2D& Texture() const { return _texture; }
    int Width() const { return _texture.width; }
    int Height() const { return _texture.height; }

private:
    Texture2D _texture;
};

} // namespace engine
