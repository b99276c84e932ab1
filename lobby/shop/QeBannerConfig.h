#pragma once

#include "data/tables/QeProductConfig.h"
#include "engine/reflect/Enum.h"
#include "model/records/Product.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TextureAsset;
}
class QeXmlNode;

// Which text of a banner entry GetLabel looks up.
VH_ENUM(QeE_BannerLabelType, int32_t, NONE = 0, TITLE = 1, PROMOTION = 2, DESCRIPTION = 3, WORTH = 4)

// The look of one promotion banner, by ProductName: its texts, its pictures, the skin a skin pack
// advertises and its sort order. Entries come from "BannerTypeData.xml" (loaded on the first
// lookup that misses and cached for the run, the first entry of a name winning) and never change
// once made. The two static queries list the pack products that deserve a banner right now.
// Main thread only.
class QeBannerConfig
{
public:
    static constexpr std::string_view kAsset = "BannerTypeData.xml";
    static constexpr std::string_view NULL_TEXTURE = "rainbow";

    // A pack product that may be advertised, with whether the player already has it (its meaning
    // depends on the query that made it).
    struct Package
    {
        Varnholt::Model::Product product;
        ProductName productName = ProductName::NONE;
        bool isOwned = false;
    };

    // The default entry: no texts, sort order 0, pictures "rainbow".
    QeBannerConfig() = default;

    // The cached entry of the name. A miss loads the file again and caches what it holds; a name
    // the file still lacks (or a file that does not load) answers a default entry, not cached.
    static QeBannerConfig Find(ProductName productName);
    // The new-character pack while it is among the new products, has pack contents and a running
    // promotion; its flag tells that the player owns a character or skin of the pack. Zero or one
    // element.
    static std::vector<Package> GetNewCharacterPackageList();
    // Every pack product, in table order, that is a league-up, skin or daily pack and has a
    // promotion ending in the future; its flag tells that it is in the full purchase history.
    static std::vector<Package> GetPackageList_PromotionPack();
    // A CHARACTER_SKIN goods whose skin type the player holds.
    static bool IsOwnSkin(const Varnholt::Model::Goods& goods);

    // Forgets the cache (tests).
    static void ResetForTests();

    std::string GetLabel(QeE_BannerLabelType labelType) const;
    std::string GetName() const;
    ProductName GetProductName() const { return _productName; }
    int32_t GetOrderNum() const { return _sortOrder; }
    const std::string& GetTextureString() const { return _texture; }
    // The picture names as the file gave them (tests and logs).
    const std::string& GetLobbyTextureString() const { return _lobbyTexture; }
    int32_t GetSkinCode() const { return _skinCode; }

    std::shared_ptr<engine::TextureAsset> GetTexture() const;
    std::shared_ptr<engine::TextureAsset> GetLobbyTexture() const;
    std::shared_ptr<engine::TextureAsset> GetLobbyPopupBannerTexture() const;
    static std::shared_ptr<engine::TextureAsset> GetNullTexture();
    std::shared_ptr<engine::TextureAsset> GetSkinTexture() const;
    std::shared_ptr<engine::TextureAsset> GetSkinThumTexture() const;

private:
    static QeBannerConfig CacheNode(const QeXmlNode& node);
    static void LoadFile();
    bool IsSkinPack() const;

    ProductName _productName = ProductName::NONE;
    std::string _title;
    std::string _promotionString;
    std::string _desc;
    int32_t _sortOrder = 0;
    std::string _texture;
    std::string _lobbyTexture;
    int32_t _skinCode = 0;
    std::string _worthString;
};
