/*
 * Casts the atlas between its interface and the component type that the reference holds.
 */
#include "resources/TessSprite.h"

#include "resources/IAtlas.h"

TessSprite::TessSprite(IAtlas* atlas, std::string spriteName)
    : engine::Asset(std::move(spriteName)), _atlas(dynamic_cast<engine::Component*>(atlas))
{
}

IAtlas* TessSprite::atlas() const
{
    return dynamic_cast<IAtlas*>(_atlas.Get());
}
