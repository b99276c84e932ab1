#include "data/tables/QeProductConfig.h"

#include "core/QeEnum.h"
#include "core/QeLogger.h"
#include "core/QeXml.h"
#include "data/text/LocalizationDB.h"
#include "model/records/Goods.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <pugixml.hpp>

namespace
{

std::string MemberName(ProductName name)
{
    return std::string(
        engine::Enum<ProductName>::Name(name, std::to_string(engine::Enum<ProductName>::ToUnderlying(name))));
}

std::string KeyOf(const std::optional<std::string>& own, std::string_view prefix, const ProductMeta& meta)
{
    return own ? *own : std::string(prefix) + meta.productId;
}

ProductMeta BuildMeta(const QeXmlNode& node, std::string_view elementName)
{
    ProductMeta meta;
    if (!node.GetAttr("ProductId", meta.productId))
        QeLogger::LogError("[ProductData-{0}] DataLoad Failed !!! - productId", elementName);
    // By member name as written or upper-cased; absent or naming no member leaves Sprite.
    (void)node.GetAttr("ResourceType", meta.artResourceType);
    (void)node.GetAttr("Atlas", meta.atlas);
    (void)node.GetAttr("ResourceName", meta.resourceName);
    for (auto [attribute, key] :
         {std::pair{"Name", &meta.localizationName}, std::pair{"PopupDesc", &meta.localizationPopupDesc},
          std::pair{"PopupTooltip", &meta.localizationPopupTooltip}})
    {
        if (std::optional<std::string> text = node.AttributeText(attribute))
            *key = std::move(*text);
    }
    return meta;
}

std::shared_ptr<engine::TextureAsset> NullTexture()
{
    return QeResourceManager::Instance().LoadTexture2D(std::string(QeProductConfig::NULL_TEXTURE), true);
}

} // namespace

ProductMeta ProductMeta::Create(std::string productId, ArtResourceType artResourceType,
                                std::string resourceName, std::string atlas)
{
    ProductMeta meta;
    meta.productId = std::move(productId);
    meta.artResourceType = artResourceType;
    meta.resourceName = std::move(resourceName);
    meta.atlas = std::move(atlas);
    return meta;
}

ProductMeta ProductMeta::Create(std::string productId)
{
    return Create(std::move(productId), ArtResourceType::Texture, std::string(QeProductConfig::NULL_TEXTURE),
                  {});
}

ProductMeta& ProductMeta::SetLocalizationName(std::string key)
{
    localizationName = std::move(key);
    return *this;
}

ProductMeta& ProductMeta::SetLocalizationDesc(std::string key)
{
    localizationDesc = std::move(key);
    return *this;
}

ProductMeta& ProductMeta::SetLocalizationPopupDesc(std::string key)
{
    localizationPopupDesc = std::move(key);
    return *this;
}

ProductMeta& ProductMeta::SetLocalizationPopupTooltip(std::string key)
{
    localizationPopupTooltip = std::move(key);
    return *this;
}

const ProductMeta QeProductConfig::NULL_META =
    ProductMeta::Create({}, ArtResourceType::Texture, std::string(QeProductConfig::NULL_TEXTURE), {});

void QeProductConfig::LoadData()
{
    productMetaDic.clear();
    QeXml xml;
    if (!xml.Load(kAsset, true))
        return;
    for (const QeXmlNode& node : xml.GetAllChildData("ProductData"))
    {
        if (!node.HasElement())
            continue;
        const std::string elementName = node.p_xmlElement().name();
        const ProductName name = QeEnum::Convert<ProductName>(elementName);
        const bool known = std::any_of(productMetaDic.begin(), productMetaDic.end(),
                                       [name](const auto& offer) { return offer.first == name; });
        if (known)
            continue;
        productMetaDic.emplace_back(name, BuildMeta(node, elementName));
    }
}

const ProductMeta& QeProductConfig::MetaFind(ProductName productName)
{
    for (const auto& [name, meta] : productMetaDic)
    {
        if (name == productName)
            return meta;
    }
    return NULL_META;
}

const std::string& QeProductConfig::GetProductId(ProductName productName)
{
    return MetaFind(productName).productId;
}

ArtResourceType QeProductConfig::GetArtResourceType(ProductName productName)
{
    return MetaFind(productName).artResourceType;
}

const std::string& QeProductConfig::GetAtlasName(ProductName productName)
{
    return MetaFind(productName).atlas;
}

std::string QeProductConfig::GetSpriteName(ProductName productName)
{
    const ProductMeta& meta = MetaFind(productName);
    if (meta.artResourceType == ArtResourceType::Texture)
    {
        QeLogger::LogError("[ProductConfig.GetSpriteName] {0} is Texture. There is no sprite name",
                           MemberName(productName));
        return {};
    }
    return meta.resourceName;
}

std::shared_ptr<engine::TextureAsset> QeProductConfig::GetTexture(ProductName productName)
{
    const ProductMeta& meta = MetaFind(productName);
    if (meta.artResourceType == ArtResourceType::Sprite)
    {
        QeLogger::LogError("[ProductConfig.GetTexture] {0} is Sprite. There is no Texture2D resource",
                           MemberName(productName));
        return NullTexture();
    }
    if (std::shared_ptr<engine::TextureAsset> texture =
            QeResourceManager::Instance().LoadTexture2D(meta.resourceName, true))
        return texture;
    return NullTexture();
}

IAtlas* QeProductConfig::GetAtlas(ProductName productName)
{
    const ProductMeta& meta = MetaFind(productName);
    if (meta.artResourceType == ArtResourceType::Texture)
    {
        QeLogger::LogError("[ProductConfig.GetAtlas] {0} is Texture. There is no atlas",
                           MemberName(productName));
        return nullptr;
    }
    return QeResourceManager::Instance().LoadAtlas(meta.atlas);
}

std::string QeProductConfig::GetLocalizationName(ProductName productName)
{
    const ProductMeta& meta = MetaFind(productName);
    return LocalizationDB::Dynamic(KeyOf(meta.localizationName, "Lobby_LUI/Shop_Item_Name/", meta));
}

std::string QeProductConfig::GetLocalizationDesc(ProductName productName)
{
    const ProductMeta& meta = MetaFind(productName);
    return LocalizationDB::Dynamic(KeyOf(meta.localizationDesc, "Lobby_LUI/Shop_Item_Desc/", meta));
}

std::string QeProductConfig::GetLocalizationPopupDesc(ProductName productName)
{
    const ProductMeta& meta = MetaFind(productName);
    return LocalizationDB::Dynamic(
        KeyOf(meta.localizationPopupDesc, "Lobby_LUI/Shop_Item_PopUp_Desc/", meta));
}

std::string QeProductConfig::GetLocalizationPopupTooltip(ProductName productName)
{
    return LocalizationDB::Dynamic(GetLocalizationPopupTooltipKey(productName));
}

std::string QeProductConfig::GetLocalizationPopupTooltipKey(ProductName productName)
{
    const ProductMeta& meta = MetaFind(productName);
    return KeyOf(meta.localizationPopupTooltip, "Lobby_LUI/Shop_Item_PopUp_Tooltip/", meta);
}

ProductName QeProductConfig::GetProductName(std::string_view productId)
{
    if (auto cached = indexCache.find(productId); cached != indexCache.end())
        return cached->second;
    for (const auto& [name, meta] : productMetaDic)
    {
        if (meta.productId == productId)
        {
            indexCache.emplace(std::string(productId), name);
            return name;
        }
    }
    return ProductName::NONE;
}

bool QeProductConfig::needCheckAvailable(ProductName name)
{
    const int32_t value = engine::Enum<ProductName>::ToUnderlying(name);
    return value >= 61 && value <= 69;
}

bool QeProductConfig::IsLeagueUpProduct(ProductName productName)
{
    const int32_t value = engine::Enum<ProductName>::ToUnderlying(productName);
    return value >= 16 && value <= 23;
}

bool QeProductConfig::IsActuationSkinProduct(ProductName productName)
{
    return engine::Enum<ProductName>::Name(productName, "").find("ACTUATION") != std::string_view::npos;
}

bool QeProductConfig::IsDailyPackage(ProductName productName)
{
    return engine::Enum<ProductName>::Name(productName, "").find("DAILY_PACK") != std::string_view::npos;
}

bool QeProductConfig::IsMembershipProduct(ProductName name)
{
    const std::string_view member = engine::Enum<ProductName>::Name(name, "");
    return !member.empty() && engine::Enum<Varnholt::Model::MembershipType>::FromName(member).has_value();
}

void QeProductConfig::ResetForTests()
{
    productMetaDic.clear();
    indexCache.clear();
}
