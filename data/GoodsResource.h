#pragma once

#include "engine/assets/TextureAsset.h"
#include "engine/reflect/Enum.h"
#include "model/records/Goods.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Varnholt::Resource
{

VH_ENUM(ArtResourceType, int32_t, Sprite = 0, Texture = 1)

// The picture of a goods: a sprite in a UI atlas, or a texture of its own. Get answers a shared
// entry for the fixed currencies and supply boxes, and for every other goods type with a template a
// new copy filled from the game tables for the subtype; a goods type without a template answers
// NONE. A missing table row leaves the copy as its template made it; a missing picture ends in the
// placeholder texture. Main thread only.
class GoodsResource
{
public:
    static constexpr std::string_view ATLAS_COMMON = "Common";
    static constexpr std::string_view ATLAS_POTENTIAL = "PotentialIcons";
    static constexpr std::string_view ATLAS_LOBBY_UI_4th = "LobbyUI_4th";

    GoodsResource() = default;
    explicit GoodsResource(ArtResourceType kind) : artResourceType(kind) {}
    virtual ~GoodsResource() = default;

    std::string subType;
    ArtResourceType artResourceType = ArtResourceType::Sprite;
    std::string atlas;
    std::string sprite;
    std::optional<std::string> texture;

    // The shared empty reference: a sprite without atlas, sprite or subtype.
    static const std::shared_ptr<const GoodsResource>& NONE();
    static std::shared_ptr<const GoodsResource> Get(Varnholt::Model::GoodsType goodsType,
                                                    std::string_view subType);
    static std::shared_ptr<GoodsResource> WildCardImpliment(Varnholt::Model::GoodsType goodsType,
                                                            std::string_view subType,
                                                            const GoodsResource& goodsResource);

    // Building; each answers the reference itself.
    GoodsResource& SubType(std::string value);
    GoodsResource& Texture(std::string value);
    GoodsResource& Sprite(std::string atlasName, std::string spriteName);

    ArtResourceType GetArtResourceType() const { return artResourceType; }
    // For a sprite its atlas and sprite name; a texture reference logs the error and answers the
    // empty text.
    std::string GetAtlas() const;
    std::string GetSprite() const;
    // The texture of a texture reference (named by `texture`, else the subtype); a sprite reference
    // logs the error. Either way the placeholder stands in for a missing picture.
    virtual std::shared_ptr<engine::TextureAsset> GetTexture(std::string_view newType) const;
    // A copy of the same kind: subtype, kind, atlas, sprite and texture (and the thumbnail's prefix).
    virtual std::shared_ptr<GoodsResource> Clone() const;

protected:
    std::string NamePart() const { return texture ? *texture : subType; }
    void CopyInto(GoodsResource& copy) const;
    static std::shared_ptr<engine::TextureAsset> Placeholder();
};

// A character skin, drawn by its skin code.
class CharacterSkinGoodsResource : public GoodsResource
{
public:
    CharacterSkinGoodsResource() : GoodsResource(ArtResourceType::Texture) {}
    std::shared_ptr<engine::TextureAsset> GetTexture(std::string_view newType) const override;
    std::shared_ptr<engine::TextureAsset> GetProfileTexture() const;
    std::shared_ptr<GoodsResource> Clone() const override;
};

// A goods drawn by a thumbnail texture named "GoodsTex_" + prefix + name.
class QeThumbnailGoodsResource : public GoodsResource
{
public:
    using GoodsResource::GoodsResource;
    std::string _addName;

    QeThumbnailGoodsResource& ThumAddTexture(std::string addName);
    std::shared_ptr<engine::TextureAsset> GetTexture(std::string_view newType) const override;
    std::shared_ptr<engine::TextureAsset> GetThumTexture() const;
    std::shared_ptr<GoodsResource> Clone() const override;
};

// An announcer pack, with a thumbnail name of its own.
class QeAnnounceGoodsResource : public GoodsResource
{
public:
    QeAnnounceGoodsResource() : GoodsResource(ArtResourceType::Texture) {}
    std::optional<std::string> thumTexture;

    QeAnnounceGoodsResource& ThumTexture(std::string value);
    std::shared_ptr<engine::TextureAsset> GetThumTexture() const;
    // The thumbnail name is not carried over.
    std::shared_ptr<GoodsResource> Clone() const override;
};

} // namespace Varnholt::Resource

// What a goods looks like.
class GoodsExtend
{
public:
    static std::shared_ptr<const Varnholt::Resource::GoodsResource>
    ResourceMeta(const Varnholt::Model::Goods& goods)
    {
        return Varnholt::Resource::GoodsResource::Get(goods.goodsType(), goods.subType());
    }
    // The same reference when it is a T, else null.
    template <typename T> static std::shared_ptr<const T> ResourceMeta(const Varnholt::Model::Goods& goods)
    {
        return std::dynamic_pointer_cast<const T>(ResourceMeta(goods));
    }
};
