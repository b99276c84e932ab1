/*
 * Turns a product name into banner texts and pictures, and lists the packs on promotion. Find
 * hands out copies from a cache shared by the whole process, which LoadFile fills from an XML file
 * through CacheNode. The label, name and texture getters resolve the stored keys and picture names
 * only when called. The two package lists do not use that cache; they combine the product table
 * with promotions and with what the player owns or has bought.
 */
#include "lobby/shop/QeBannerConfig.h"

#include "core/QeEnum.h"
#include "core/QeLogger.h"
#include "core/QeXml.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace
{
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Varnholt::Model::Product;
using Varnholt::Model::Promotion;

constexpr std::string_view kLoadFailed = "[QeBannerConfig] QeBannerConfig - DataLoad Failed !!! - ";

// The map is built at its first use. LoadFile fills it without a lock, so lookups must all run on
// one thread.
std::map<ProductName, QeBannerConfig>& Cache()
{
    static std::map<ProductName, QeBannerConfig> cacheConfigDic;
    return cacheConfigDic;
}

// Reads one attribute into `out`, or logs the attribute's name and keeps the default. A number
// that does not convert is logged by the reader and also keeps the default.
template <class T> void ReadAttr(const QeXmlNode& node, std::string_view name, T& out)
{
    // A thrown QeXmlError is dropped here so that it ends like a false return: one log line, and
    // the entry's other attributes are still read.
    try
    {
        if (node.GetAttr(name, out))
            return;
    }
    catch (const QeXmlError&)
    {
    }
    QeLogger::LogError(std::string(kLoadFailed) + std::string(name));
}

// Builds the key of a banner text: section "Shop_Banner_Desc" with "Abc" looks up
// "Lobby_LUI/Shop_Banner_Desc/Abc".
std::string PathText(std::string_view section, const std::string& last)
{
    return LocalizationDB::Dynamic("Lobby_LUI/" + std::string(section) + "/" + last);
}

std::shared_ptr<engine::TextureAsset> Texture(const std::string& name)
{
    return QeResourceManager::Instance().LoadTexture2D(name, true);
}

// The promotion of a product when its end lies in the future.
bool HasRunningPromotion(const Product& product)
{
    const Promotion* promotion = QeProductManager::Instance().GetPromotion(product.productId);
    // A promotion without an end date does not count as running, and one that ends exactly now is
    // over.
    return promotion != nullptr && promotion->endDtm &&
           *promotion->endDtm - engine::Services::WallClock()->UtcNow() > std::chrono::seconds(0);
}

// A pack's goods names an owned character by its subtype read as a number. A subtype that is no
// number names no class; it is not logged, as most goods of a pack carry a word there.
bool IsOwnCharacterGoods(const Goods& goods)
{
    const std::string& subType = goods.subType();
    int32_t characterClass = 0;
    const auto [end, error] =
        std::from_chars(subType.data(), subType.data() + subType.size(), characterClass);
    // The whole subtype must be a number: "12" gives 12, while "12a" stops before its end and is
    // refused, as are a word, an empty text and a number too large for 32 bits.
    if (error != std::errc() || end != subType.data() + subType.size())
        return false;
    return QeProductManager::Instance().IsOwnCharacter(characterClass);
}

} // namespace

// The next Find reads the file again.
void QeBannerConfig::ResetForTests()
{
    Cache().clear();
}

bool QeBannerConfig::IsSkinPack() const
{
    return QeProductConfig::IsActuationSkinProduct(_productName);
}

// An attribute that cannot be read leaves its default and the entry is still returned, so one bad
// attribute does not cost the product its banner.
QeBannerConfig QeBannerConfig::CacheNode(const QeXmlNode& node)
{
    QeBannerConfig entry;
    if (std::optional<std::string> title = node.AttributeText("Title"))
    {
        // One title serves as the last part of three keys; GetLabel puts a different section
        // before it for title, promotion and description.
        entry._title = *title;
        entry._promotionString = *title;
        entry._desc = *title;
    }
    else
        QeLogger::LogError(std::string(kLoadFailed) + "Title");
    // The element's own name is the product name. It must be set before IsSkinPack is asked, which
    // reads it.
    entry._productName = QeEnum::Convert<ProductName>(std::string_view(node.p_xmlElement().name()));
    if (entry.IsSkinPack())
    {
        // A skin pack takes its shared look from the "SkinPack" group around it.
        const QeXmlNode group = node.GetParentNode();
        ReadAttr(group, "Worth", entry._worthString);
        ReadAttr(group, "Texture", entry._texture);
        ReadAttr(group, "LobbyTexture", entry._lobbyTexture);
        // The skin code and the sort order belong to the single pack, so they are read from its
        // own node and not from the group.
        ReadAttr(node, "SkinCode", entry._skinCode);
    }
    else
    {
        ReadAttr(node, "Worth", entry._worthString);
        ReadAttr(node, "Texture", entry._texture);
        ReadAttr(node, "LobbyTexture", entry._lobbyTexture);
    }
    ReadAttr(node, "SortOrder", entry._sortOrder);
    return entry;
}

// A file that does not load leaves the cache as it was. Reading the file again only adds names
// that are not cached yet.
void QeBannerConfig::LoadFile()
{
    QeXml xml;
    if (!xml.Load(kAsset, true))
        return;
    // Groups are set aside until the top-level entries are cached. Added in file order, a pack
    // standing before a top-level entry of the same name would win over it.
    std::vector<QeXmlNode> groups;
    auto add = [](const QeXmlNode& node)
    {
        QeBannerConfig entry = CacheNode(node);
        // The first entry of a name wins, so a skin pack never overrides a top-level entry.
        Cache().try_emplace(entry._productName, std::move(entry));
    };
    for (const QeXmlNode& node : xml.GetAllChildData("BannerTypeData"))
    {
        if (!node.HasElement())
            continue;
        if (std::string_view(node.p_xmlElement().name()) == "SkinPack")
            groups.push_back(node);
        else
            add(node);
    }
    // A group without children is passed over.
    for (const QeXmlNode& group : groups)
        if (auto children = group.GetChilds("*"))
            for (const QeXmlNode& node : *children)
                if (node.HasElement())
                    add(node);
}

// The result is a copy, so a caller that changes it does not touch the cache.
QeBannerConfig QeBannerConfig::Find(ProductName productName)
{
    if (auto found = Cache().find(productName); found != Cache().end())
        return found->second;
    // A name the file lacks reads the file again at each lookup: entries are never changed once
    // cached, and a later content version may bring it.
    LoadFile();
    if (auto found = Cache().find(productName); found != Cache().end())
        return found->second;
    // The stand-by entry is not cached, which keeps the next lookup going back to the file. It
    // still carries the product name, so GetName can answer for a product in its table, while the
    // banner textures depend on fields left at their defaults.
    QeBannerConfig entry;
    entry._productName = productName;
    return entry;
}

std::string QeBannerConfig::GetLabel(QeE_BannerLabelType labelType) const
{
    switch (labelType)
    {
    case QeE_BannerLabelType::TITLE:
        // These products have a title key of their own in GetName, so the file's title is not used
        // for them.
        if (IsSkinPack() || _productName == ProductName::CONFIRMED_PICK_UP)
            return GetName();
        return PathText("Shop_Banner_Title", _title);
    case QeE_BannerLabelType::PROMOTION:
        if (IsSkinPack())
            return LocalizationDB::Dynamic("Lobby_LUI/Shop_Banner_Promotion/SkinVoicePack");
        // This pack has its own section for the promotion text; its title and description come
        // from the common ones.
        if (_productName == ProductName::CHARACTER_PACK2)
            return PathText("Shop_Banner_Promotion2", _promotionString);
        return PathText("Shop_Banner_Promotion", _promotionString);
    case QeE_BannerLabelType::DESCRIPTION:
        if (IsSkinPack())
            return LocalizationDB::Dynamic("Lobby_LUI/Shop_Banner_Desc/SkinVoicePack");
        return PathText("Shop_Banner_Desc", _desc);
    case QeE_BannerLabelType::WORTH:
        // Unlike the other labels, the worth text is stored as a complete key and gets no section
        // in front.
        return _worthString.empty() ? std::string() : LocalizationDB::Dynamic(_worthString);
    default:
        return {};
    }
}

// A skin pack's name is a common pattern filled with the name of its skin. A product that is
// neither a skin pack nor in the table has an empty name.
std::string QeBannerConfig::GetName() const
{
    if (IsSkinPack())
        return LocalizationDB::StringFormat("Lobby_LUI/Shop_Banner_Title/SkinVoicePack",
                                            GameDB::TableOf(GameDB::character).GetSkinName(_skinCode));
    // The table holds keys and not texts, so it can be built once while each call still looks the
    // text up anew.
    static const std::map<ProductName, std::string_view> kNames = {
        {ProductName::NEW_CHARACTER_PACK, "EVENT_BANNER_NEW_CHARACTER_01"},
        {ProductName::LEAGUE_UP_HORSE, "Lobby_LUI/Shop_Banner_Title/HorsePack"},
        {ProductName::LEAGUE_UP_BUFFALO, "Lobby_LUI/Shop_Banner_Title/BuffaloPack"},
        {ProductName::LEAGUE_UP_ELEPHANT, "Lobby_LUI/Shop_Banner_Title/ElephantPack"},
        {ProductName::LEAGUE_UP_FOX, "Lobby_LUI/Shop_Banner_Title/FoxPack"},
        {ProductName::LEAGUE_UP_WOLF, "Lobby_LUI/Shop_Banner_Title/WolfPack"},
        {ProductName::LEAGUE_UP_LION, "Lobby_LUI/Shop_Banner_Title/LionPack"},
        {ProductName::LEAGUE_UP_BEAR, "Lobby_LUI/Shop_Banner_Title/BearPack"},
        {ProductName::LEAGUE_UP_DRAGON, "Lobby_LUI/Shop_Banner_Title/DragonPack"},
        {ProductName::FIRST_IAP, "HV_FP_005"},
        {ProductName::CONFIRMED_PICK_UP, "DECIDED_PICKUP_MINI_BANNER_TITLE"},
        {ProductName::DAILY_PACK_A, "Lobby_LUI/Shop_Banner_Title/DailyPack_A"},
        {ProductName::DAILY_PACK_B, "Lobby_LUI/Shop_Banner_Title/DailyPack_B"},
        {ProductName::DAILY_PACK_C, "Lobby_LUI/Shop_Banner_Title/DailyPack_C"},
    };
    const auto key = kNames.find(_productName);
    return key != kNames.end() ? LocalizationDB::Dynamic(key->second) : std::string();
}

std::shared_ptr<engine::TextureAsset> QeBannerConfig::GetTexture() const
{
    if (_texture.empty())
    {
        // An empty name is caught here and answered with the placeholder picture, so no load is
        // tried with it.
        QeLogger::LogError("[QeBannerConfig.GetTexture] _texture is Null or Empty");
        return GetNullTexture();
    }
    return Texture(_texture);
}

std::shared_ptr<engine::TextureAsset> QeBannerConfig::GetLobbyTexture() const
{
    if (_lobbyTexture.empty())
    {
        QeLogger::LogError("[QeBannerConfig.GetLobbyTexture] _lobbyTexture is Null or Empty");
        return GetNullTexture();
    }
    // The resource manager answers "rainbow" itself for a picture it lacks.
    return Texture("UIL_EventBanner_" + _lobbyTexture);
}

// The lobby and the popup picture share one stored name: "Fox" gives "UIL_EventBanner_Fox" in the
// lobby and "ShopBanner/Popup_EventBanner_Fox" here.
std::shared_ptr<engine::TextureAsset> QeBannerConfig::GetLobbyPopupBannerTexture() const
{
    if (_lobbyTexture.empty())
    {
        QeLogger::LogError("[QeBannerConfig.GetLobbyPopupBannerTexture] _lobbyTexture is Null or Empty");
        return GetNullTexture();
    }
    return Texture("ShopBanner/Popup_EventBanner_" + _lobbyTexture);
}

std::shared_ptr<engine::TextureAsset> QeBannerConfig::GetNullTexture()
{
    return Texture(std::string(NULL_TEXTURE));
}

// CacheNode reads a skin code for skin packs alone, so this and the thumbnail getter are
// meaningful only when IsSkinPack holds.
std::shared_ptr<engine::TextureAsset> QeBannerConfig::GetSkinTexture() const
{
    return CharacterDB::GetSkinTexture(_skinCode, false);
}

std::shared_ptr<engine::TextureAsset> QeBannerConfig::GetSkinThumTexture() const
{
    return CharacterDB::GetProfileSprite(_skinCode);
}

// A skin list that is not there counts as owning none. The goods type is tested first, because
// only a skin's subtype is compared with skin numbers.
bool QeBannerConfig::IsOwnSkin(const Goods& goods)
{
    if (goods.goodsType() != GoodsType::CHARACTER_SKIN)
        return false;
    const auto& skins = QeProductManager::Instance().GetOwnSkinList();
    if (!skins)
        return false;
    const int32_t skinType = goods.GetIntSubType();
    return std::any_of(skins->begin(), skins->end(),
                       [skinType](const Varnholt::Model::CharacterSkin& skin)
                       { return skin.characterSkinType == skinType; });
}

// Gives one package at most. The pack must be among the new products, in the product table, have
// its pack data there and have a promotion still running; if one of these fails, the list is
// empty.
std::vector<QeBannerConfig::Package> QeBannerConfig::GetNewCharacterPackageList()
{
    std::vector<Package> list;
    const QeProductManager& products = QeProductManager::Instance();
    const auto& newProducts = products.GetNewProducts();
    const std::string& packId = QeProductConfig::GetProductId(ProductName::NEW_CHARACTER_PACK);
    if (!newProducts || packId.empty() ||
        std::none_of(newProducts->begin(), newProducts->end(),
                     [&packId](const Varnholt::Model::NewProduct& entry)
                     { return entry.productId == packId; }))
        return list;
    const ProductDB& table = GameDB::TableOf(GameDB::product);
    const Product* product = table.Find(packId);
    if (product == nullptr)
        return list;
    const PackData* pack = table.FindPackData(product->goods.subType());
    if (pack == nullptr)
        return list;
    // One owned item is enough: a pack with a new character and a skin the player already has is
    // marked as owned. It stays in the list, and the flag tells the caller.
    const bool owned =
        std::any_of(pack->goodsList.begin(), pack->goodsList.end(),
                    [](const Goods& goods) { return IsOwnCharacterGoods(goods) || IsOwnSkin(goods); });
    if (!HasRunningPromotion(*product))
        return list;
    list.push_back(Package{*product, ProductName::NEW_CHARACTER_PACK, owned});
    return list;
}

// Collects the league-up, skin and daily packs whose promotion is still running, in the order the
// product table gives them; _sortOrder is not applied here.
std::vector<QeBannerConfig::Package> QeBannerConfig::GetPackageList_PromotionPack()
{
    std::vector<Package> list;
    const QeProductManager& products = QeProductManager::Instance();
    const auto& history = QePurchaseManager::Instance().GetPurchaseHistory();
    for (const Product* product : GameDB::TableOf(GameDB::product).FindAllByType(GoodsType::PACK))
    {
        // Packs without a promotion drop out before their name and the purchase history are looked
        // at.
        if (product == nullptr || products.GetPromotion(product->productId) == nullptr)
            continue;
        const ProductName name = products.GetProductName(product);
        if (!QeProductConfig::IsLeagueUpProduct(name) && !QeProductConfig::IsActuationSkinProduct(name) &&
            !QeProductConfig::IsDailyPackage(name))
            continue;
        // One entry in the purchase history marks the pack as bought, whatever its age. Like an
        // owned pack above, a bought one is still listed.
        const bool bought = std::any_of(history.begin(), history.end(),
                                        [product](const Varnholt::Model::PurchaseHistory& entry)
                                        { return entry.productId == product->productId; });
        // An ended promotion removes the pack, bought or not.
        if (!HasRunningPromotion(*product))
            continue;
        list.push_back(Package{*product, name, bought});
    }
    return list;
}
