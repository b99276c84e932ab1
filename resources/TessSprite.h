#pragma once

#include "engine/assets/Asset.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

class IAtlas;

// A sprite of a UI atlas as an image resource: it goes wherever a texture can (both are assets),
// and the image renderer shows it with a sprite widget instead of a texture. The atlas is held
// weakly: once the resource manager drops its atlases (at a scene change) the reference reads as
// null and the sprite name alone is left (an atlas that is not a component cannot be held and
// reads as null from the start).
class TessSprite final : public engine::Asset
{
public:
    // An empty reference: no atlas, no sprite name.
    TessSprite() : engine::Asset(std::string()) {}
    TessSprite(IAtlas* atlas, std::string spriteName);

    const std::string& spriteName() const { return Name(); }
    // The atlas, or null when there was none or it has been destroyed.
    IAtlas* atlas() const;

private:
    engine::Ref<engine::Component> _atlas;
};
