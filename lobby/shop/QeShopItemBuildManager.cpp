/*
 * Fills shop cells from product rows and answers clicks on them with a popup.
 * RenderCategoryShopItem finds the product by id and passes it to the renderer for its goods type.
 * A renderer draws the cell first and applies lock texts, cover and sale marks on top, then stores
 * a click handler that holds its own data and shows the cell. The click handlers read product and
 * player state again from the shared managers, because it may have changed since the cell was
 * drawn. A simple purchase popup also receives a callback, and the purchase starts there, not in
 * the click itself.
 */
#include "lobby/shop/QeShopItemBuildManager.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/math/Rect.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "lobby/shop/QeUIL_ShopItem.h"
#include "lobby/shop/QeUIL_Simple_Purchase_Popup.h"
#include "model/records/IStorePrice.h"
#include "model/records/Product.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace M = Varnholt::Model;
using M::GoodsType;
using M::PurchaseMethod;

namespace
{
const ProductDB& Products()
{
    return GameDB::TableOf(GameDB::product);
}

const CharacterDB& Characters()
{
    return GameDB::TableOf(GameDB::character);
}

// The price rounded down, in decimal.
std::string WholePrice(float price)
{
    // Rounds down, not to the nearest: 2.9 gives "2". The cast to an integer also drops the
    // decimals, since std::to_string on the float itself would print 300 as "300.000000".
    return std::to_string(static_cast<int64_t>(std::floor(price)));
}

// The price as the number reads by default: 300 reads "300", 2.5 reads "2.5".
std::string PriceAsText(float price)
{
    // The 1e15 limit keeps the cast to int64_t in range. A larger whole price, an infinity or a
    // NaN fails this test and goes through to_chars instead.
    if (std::floor(price) == price && std::fabs(price) < 1e15f)
        return std::to_string(static_cast<int64_t>(price));
    char buffer[32];
    // to_chars without a format writes the shortest text that reads back as the same float,
    // independent of the locale. It adds no terminating zero, so the string has to end at
    // written.ptr. 32 characters are enough for any float in this form.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, written.ptr);
}

// The two methods for which the character, skin and voice cells draw a price and a currency icon.
// With any other method those cells leave both texts empty and rely on their lock texts.
bool IsGoldOrGem(PurchaseMethod method)
{
    return method == PurchaseMethod::GOLD || method == PurchaseMethod::GEM;
}

// Goes by presence in the player's skin list, so a list that is not there yet counts as not owning
// the skin. RenderSkin asks this for the parent skin; for the skin itself it uses the owned flag
// of the record.
bool IsOwnSkin(int skinType)
{
    const auto& skins = QePlayerInfo::Instance().p_characterSkins;
    return skins && std::any_of(skins->begin(), skins->end(),
                                [skinType](const M::CharacterSkin& skin)
                                { return skin.characterSkinType == skinType; });
}

// Without a user the answer is League::NONE, so the league checks still have a value to compare.
M::League PlayerLeague()
{
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    return user ? user->league : M::League::NONE;
}

// Compares the numeric values of the enum, so it depends on the leagues being numbered from lowest
// to highest. A league equal to the minimum is not below it.
bool LeagueBelow(M::League league, M::League minimum)
{
    return static_cast<int32_t>(league) < static_cast<int32_t>(minimum);
}

// The crop holds a corner and a size, not two corners: x 0.25 with width 0.5 spans 0.25 to 0.75.
engine::Rect CellRect(const CharacterCropRect& crop)
{
    return engine::Rect::FromMinSize({crop.x, crop.y}, {crop.width, crop.height});
}

// The grade as the plain number the cell takes. A skin whose Live2D is active has a grade of its
// own, so the same skin can be drawn with another grade once that flag changes.
int SkinGrade(const CharacterSkinData& skin, bool activeLive2D)
{
    return static_cast<int>(activeLive2D ? skin.p_gradeLive2D() : skin.p_grade());
}

// Does nothing when there is no message box. Callers return right after it, so the click then ends
// without a word but still without a purchase.
void OkBox(const std::string& text)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(text, QeE_MESSAGE_BOX_TYPE::OK);
}

// A cell that cannot show its goods: the id or number as its name, the placeholder picture, covered.
void RenderUnknown(QeUIL_ShopItem* cell, const std::string& name)
{
    // Skin code 0 asks for the placeholder picture. Price and icon are empty and the grade is 0,
    // so nothing of a real product is claimed for an entry that was not found.
    cell->RenderCharacterSkinItem(name, CharacterDB::GetSkinTexture(0, false), std::string(), std::string(),
                                  0, engine::Rect{});
    cell->SetFade(true);
}

// Looks for an inventory entry of exactly this type and sub type. While the player has no
// inventory object the goods count as not owned.
bool OwnsGoods(GoodsType type, std::string_view subType)
{
    const auto& inventory = QePlayerInfo::Instance().p_invenManager();
    return inventory && inventory->GetInvenGoods(type, subType) != nullptr;
}

// Switches the scene object that owns the cell, not the cell's contents. A cell without an owner
// is left as it is.
void Show(QeUIL_ShopItem* cell, bool shown)
{
    if (engine::SceneObject* object = cell->Owner())
        object->SetActive(shown);
}
} // namespace

void QeShopItemBuildManager::RenderCategoryShopItem(QeUIL_ShopItem* cell, std::string_view productId)
{
    if (cell == nullptr)
        return;
    const Product* product = Products().Find(productId);
    if (product == nullptr)
    {
        QeLogger::LogError("[QeShopItemBuildManager.RenderCategoryItem] product is Null");
        Show(cell, false);
        return;
    }
    // The goods type alone picks the renderer. The character branch passes the id along as well,
    // because RenderCharacter uses it as the name of an entry it cannot show.
    switch (product->goods.goodsType())
    {
    // Packs are not drawn as category cells, so the cell is hidden and keeps no place in the list
    // with old contents.
    case GoodsType::PACK:
        Show(cell, false);
        return;
    case GoodsType::CHARACTER:
        RenderCharacter(cell, product, productId);
        return;
    case GoodsType::CHARACTER_SKIN:
        RenderSkin(cell, product);
        return;
    case GoodsType::POTENTIAL_SKILL:
        RenderPotential(cell, product);
        return;
    case GoodsType::CHARACTER_VOICE:
        RenderVoicePack(cell, product);
        return;
    // All other goods use the general cell. Whether the product can still be bought today is
    // settled here and passed in, so RenderProduct does not ask for it itself.
    default:
        RenderProduct(cell, product, QeProductConfig::GetProductName(productId),
                      QeProductManager::Instance().IsPurchasableDailyItem(productId));
        return;
    }
}

// Applies one lock rule if its condition holds and otherwise leaves the cell untouched. Renderers
// call it several times in a row, so the order of the calls is the priority: the last rule that
// holds sets the final text. An empty text sets only the cover and leaves an earlier lock text
// alone.
void QeShopItemBuildManager::CheckActiveLock(QeUIL_ShopItem* cell, bool flag, const std::string& lockText,
                                             bool isFade)
{
    if (!flag || cell == nullptr)
        return;
    cell->SetFade(isFade);
    if (!lockText.empty())
        cell->SetActiveLock(lockText);
}

// Draws a character through its default skin: picture, grade and crop all come from that skin's
// code. The goods sub type is the key of the character row, while ownership and name go by the
// row's characterNum.
void QeShopItemBuildManager::RenderCharacter(QeUIL_ShopItem* cell, const Product* product,
                                             std::string_view productId)
{
    if (cell == nullptr)
        return;
    if (product == nullptr)
    {
        QeLogger::LogError("[QeShopItemBuildManager.RenderCharacter] product is Null");
        RenderUnknown(cell, std::string(productId));
        return;
    }
    const CharacterDB& characters = Characters();
    const CharacterClassData* character = characters.Find(product->goods.GetIntSubType());
    if (character == nullptr)
        return;
    const CharacterSkinData* defaultSkin = characters.FindSkinData(character->defaultSkinCode);
    if (defaultSkin == nullptr)
        return;
    QeProductManager& shop = QeProductManager::Instance();
    const PurchaseMethod method = product->purchaseMethod;
    std::string price;
    std::string icon;
    if (IsGoldOrGem(method))
    {
        price = WholePrice(product->price);
        icon = PurcharseMethodExtension::GetSpriteName(method);
    }
    const bool activeLive2D = shop.IsActiveLive2D(character->defaultSkinCode);
    cell->RenderCharacterSkinItem(characters.GetCharacterName(character->characterNum),
                                  characters.GetDefaultSkinTexture(character->characterNum), price, icon,
                                  SkinGrade(*defaultSkin, activeLive2D),
                                  CellRect(CharacterDB::GetCharacterItemRect(character->defaultSkinCode)));
    // The three rules run from weakest to strongest. A character that is not owned and has a price
    // is only uncovered; one with method NONE gets the "구매불가" lock; an owned one ends with "보유중",
    // even if its method is NONE, because that rule comes last.
    const bool owned = shop.IsOwnCharacter(character->characterNum);
    CheckActiveLock(cell, !owned, std::string(), false);
    CheckActiveLock(cell, method == PurchaseMethod::NONE, LocalizationDB::Dynamic("구매불가"), false);
    CheckActiveLock(cell, owned, LocalizationDB::Dynamic("보유중"), false);
    // The sale tag shows for any running promotion, but the reduced price only for a player who
    // can still buy the character. An owned one keeps its "보유중" lock without a discount.
    if (const M::Promotion* promotion = shop.GetPromotion(product->productId))
    {
        cell->SetSaleTag(true);
        if (!owned)
            cell->SetDiscount(promotion->getSalePrice(*product));
    }
    // The handler runs long after this call, so it captures a copy of the product by value.
    // Capturing the pointer would tie the click to the lifetime of the caller's row.
    const QeShopItemBuildManager::Product copy = *product;
    cell->SetOnClickEvent([copy] { QeShopItemBuildManager::Instance().OnClickCharacterItem(&copy); });
    Show(cell, true);
}

// Turns the product into the player's skin record and lets the other overload draw it. That one
// looks the product up again by skin type, so both ways of reaching a skin cell end in the same
// drawing code.
void QeShopItemBuildManager::RenderSkin(QeUIL_ShopItem* cell, const Product* product)
{
    if (cell == nullptr || product == nullptr)
        return;
    if (const M::CharacterSkin* skin = QeProductManager::Instance().GetCharacterSkinData(product))
        RenderSkin(cell, *skin);
}

// Combines three sources: the player's skin record for ownership and Live2D, the product row for
// the price, and the skin table for grade and crop. A skin without a product is drawn as unknown,
// with its number as the name.
void QeShopItemBuildManager::RenderSkin(QeUIL_ShopItem* cell, const M::CharacterSkin& skin)
{
    if (cell == nullptr)
        return;
    const int skinType = skin.characterSkinType;
    const Product* product = Products().FindCharacterSkin(skinType);
    if (product == nullptr)
    {
        RenderUnknown(cell, std::to_string(skinType));
        return;
    }
    const CharacterDB& characters = Characters();
    const CharacterSkinData* skinData = characters.FindSkinData(skinType);
    if (skinData == nullptr)
        return;
    QeProductManager& shop = QeProductManager::Instance();
    const PurchaseMethod method = product->purchaseMethod;
    std::string price;
    std::string icon;
    bool limited = false;
    if (IsGoldOrGem(method))
    {
        price = WholePrice(product->price);
        icon = PurcharseMethodExtension::GetSpriteName(method);
    }
    else
    {
        limited = true;
    }
    cell->RenderCharacterSkinItem(
        characters.GetSkinName(skinType), CharacterDB::GetSkinTexture(skinType, false), price, icon,
        SkinGrade(*skinData, skin.activeLive2D), CellRect(CharacterDB::GetCharacterItemRect(skinType)));
    const bool characterOwned = shop.IsOwnCharacter(skin.characterClass);
    // A trial skin counts only while it is not owned, so "EXPERIENCE_TYPE_BOX" below can never
    // replace "보유중", although its rule runs later.
    const bool experience =
        !skin.owned && skin.skinEnableType == M::SkinEnableType::EXPERIENCE && shop.IsExperienceSkin(skin);
    // The order matters, since a later rule overrides an earlier one. For example, a gold skin
    // that is not owned, of an owned character, has its price drawn and is not limited by the
    // first rule, but the GEM rule then locks it as "한정 스킨". A gem skin whose character is missing
    // keeps "캐릭터 미보유", unless its parent skin is missing too, which then gives "스킨 미보유".
    CheckActiveLock(cell, limited, LocalizationDB::Dynamic("한정 스킨"), false);
    CheckActiveLock(cell, !skin.owned && !characterOwned, LocalizationDB::Dynamic("캐릭터 미보유"), false);
    // A parentSkin of 0 means that no other skin is required first.
    CheckActiveLock(cell, skin.parentSkin != 0 && !IsOwnSkin(skin.parentSkin),
                    LocalizationDB::Dynamic("스킨 미보유"), false);
    CheckActiveLock(cell, method != PurchaseMethod::GEM, LocalizationDB::Dynamic("한정 스킨"), false);
    CheckActiveLock(cell, skin.owned, LocalizationDB::Dynamic("보유중"), false);
    CheckActiveLock(cell, experience && characterOwned, LocalizationDB::Dynamic("EXPERIENCE_TYPE_BOX"),
                    false);
    // The discount needs the character to be owned and the skin not to be, the case in which the
    // player could buy it. The sale tag depends on the promotion alone.
    if (const M::Promotion* promotion = shop.GetPromotion(product->productId))
    {
        cell->SetSaleTag(true);
        if (characterOwned && !skin.owned)
            cell->SetDiscount(promotion->getSalePrice(*product));
    }
    // Only the number is captured, as the skin popup is filled from the player's whole skin list
    // and needs just the skin to select.
    const int goodsSubType = product->goods.GetIntSubType();
    cell->SetOnClickEvent([goodsSubType]
                          { QeShopItemBuildManager::Instance().OnClickSkinItem(goodsSubType); });
    Show(cell, true);
}

// Goes from the goods sub type to the voice row and from its skin code to the character. A missing
// voice row hides the cell, while a missing character leaves an empty, covered cell on show
// without a click handler being set.
void QeShopItemBuildManager::RenderVoicePack(QeUIL_ShopItem* cell, const Product* product)
{
    if (cell == nullptr || product == nullptr)
        return;
    const std::string& subType = product->goods.subType();
    const CharacterVoiceType* voice = Products().FindCharacterVoice(subType);
    if (voice == nullptr)
    {
        QeLogger::Debug("[QeShopItemBuildManager.RenderCategoryItem] " + subType + " is Null");
        Show(cell, false);
        return;
    }
    const CharacterClassData* character = Characters().FindClassDataBySkinType(voice->p_skinCode, false);
    if (character == nullptr)
    {
        cell->RenderVoicePackItem(std::string(), nullptr, std::string(), std::string());
        cell->SetFade(true);
        Show(cell, true);
        return;
    }
    const PurchaseMethod method = product->purchaseMethod;
    std::string price;
    std::string icon;
    if (IsGoldOrGem(method))
    {
        price = WholePrice(product->price);
        icon = PurcharseMethodExtension::GetSpriteName(method);
    }
    cell->RenderVoicePackItem(M::GoodsLookups::GetName(product->goods),
                              CharacterDB::GetProfileSprite(voice->p_skinCode), price, icon);
    // Gold is let through here but not by the GEM rule further down, so a gold voice pack has its
    // price drawn first and is then locked with the same "구매불가" text.
    if (!IsGoldOrGem(method))
        cell->SetActiveLock(LocalizationDB::Dynamic("구매불가"));
    QeProductManager& shop = QeProductManager::Instance();
    const bool characterOwned = shop.IsOwnCharacter(character->characterNum);
    // Always true, with no text: it takes the cover off the cell and leaves the lock text set just
    // before as it is.
    CheckActiveLock(cell, true, std::string(), false);
    CheckActiveLock(cell, method != PurchaseMethod::GEM, LocalizationDB::Dynamic("구매불가"), false);
    CheckActiveLock(cell, OwnsGoods(GoodsType::CHARACTER_VOICE, subType), LocalizationDB::Dynamic("보유중"),
                    false);
    if (const M::Promotion* promotion = shop.GetPromotion(product->productId))
    {
        // The tag carries the percentage itself, so a promotion of 30 reads "30%". The reduced
        // price is added only when the player owns the character that the voice belongs to.
        cell->SetValueTag(LocalizationDB::StringFormat("{0}%", promotion->discountPercent));
        if (characterOwned)
            cell->SetDiscount(promotion->getSalePrice(*product));
    }
    const Product copy = *product;
    cell->SetOnClickEvent([copy] { QeShopItemBuildManager::Instance().OnClickVoiceItem(&copy); });
    Show(cell, true);
}

// Draws a timed skill with its running days and price. The potential skill row found by the sub
// type supplies the skill id for the ownership check and the lowest league that may buy it.
void QeShopItemBuildManager::RenderPotential(QeUIL_ShopItem* cell, const Product* product)
{
    if (cell == nullptr || product == nullptr)
        return;
    const PotentialSkillData* row = Products().FindPotentialSkillData(product->goods.subType());
    if (row == nullptr)
        return;
    const ProductName name = QeProductManager::Instance().GetProductName(product);
    // The days shown are two fewer than the goods amount and at least one: an amount of 9 reads
    // "7일", while amounts of 3, 2 and 1 all read "1일".
    const int days = std::max(1, product->goods.amount - 2);
    cell->RenderPotentialItem(QeProductConfig::GetLocalizationName(name), QeProductConfig::GetAtlasName(name),
                              QeProductConfig::GetSpriteName(name),
                              LocalizationDB::StringFormat("{0}일", days), PriceAsText(product->price),
                              PurcharseMethodExtension::GetSpriteName(product->purchaseMethod));
    const auto& potentials = QePlayerInfo::Instance().p_potentialList;
    const bool held = potentials && std::any_of(potentials->begin(), potentials->end(),
                                                [row](const M::UserPotentialSkill& skill)
                                                { return skill.skillId == row->characterSpecialty; });
    // A player who already holds the skill is not covered, even in a league below the minimum. The
    // league text is passed together with the cover, so no lock text is set here.
    if (!held && LeagueBelow(PlayerLeague(), row->minimumLeague))
        cell->SetFade(
            true, LocalizationDB::StringFormat("{0} 리그부터\\n구매 가능",
                                               M::LeagueLookups::GetLocalizationName(row->minimumLeague)));
    const Product copy = *product;
    cell->SetOnClickEvent([copy] { QeShopItemBuildManager::Instance().OnClickPotentialItem(&copy); });
    Show(cell, true);
}

// The caller decides whether the product can be bought today. If not, price, icon and the GRP tag
// stay empty, whatever the purchase method, and the cell ends covered with "구매완료".
void QeShopItemBuildManager::RenderProduct(QeUIL_ShopItem* cell, const Product* product,
                                           ProductName productName, bool isPurchasableToday)
{
    if (cell == nullptr || product == nullptr)
        return;
    std::string price;
    std::string icon;
    bool grp = false;
    bool lockUnsold = false;
    if (isPurchasableToday)
    {
        switch (product->purchaseMethod)
        {
        case PurchaseMethod::NONE:
            lockUnsold = true;
            break;
        // A store purchase shows the store's own localized price text and no currency icon. The
        // GRP tag applies to such products only, and only if their goods are gems.
        case PurchaseMethod::IAP:
            price = IStorePrice::Current().GetLocalizedPrice(*product);
            grp = product->goods.IsTargetAssetType(M::AssetType::GEM);
            break;
        case PurchaseMethod::GOLD:
        case PurchaseMethod::GEM:
        case PurchaseMethod::GORRINPOINT:
        case PurchaseMethod::EXPERIMENT_MEMORY:
            // This product is free, so the word "무료" stands in place of both price and icon,
            // whatever price its row holds.
            if (productName == ProductName::DALIY_EM_3)
            {
                price = LocalizationDB::Dynamic("무료");
            }
            else
            {
                icon = PurcharseMethodExtension::GetSpriteName(product->purchaseMethod);
                price = PriceAsText(product->price);
            }
            break;
        default:
            break;
        }
    }
    cell->RenderItem(QeProductConfig::GetLocalizationName(productName),
                     QeProductConfig::GetAtlasName(productName), QeProductConfig::GetSpriteName(productName),
                     QeProductConfig::GetLocalizationDesc(productName), price, icon, !isPurchasableToday);
    if (lockUnsold)
        cell->SetActiveLock(LocalizationDB::Dynamic("구매불가"));
    // Set on every pass, with false too, so that a reused cell does not keep the tag of the
    // product it showed before.
    cell->SetGrpTag(grp);
    if (!isPurchasableToday)
    {
        // The lock clears the price row and with it the cover; a product bought today keeps both
        // its lock text and its cover, so that it shows as bought.
        cell->SetActiveLock(LocalizationDB::Dynamic("구매완료"));
        cell->SetFade(true);
    }
    const Product copy = *product;
    cell->SetOnClickEvent([copy] { QeShopItemBuildManager::Instance().OnClickItem(&copy); });
    Show(cell, true);
}

// Like RenderProduct, but without the bought-today state and the GRP tag, and with a tag text
// supplied by the caller. The product is found through the id that belongs to the name, and a
// click takes the same OnClickItem path.
void QeShopItemBuildManager::RenderMembership(QeUIL_ShopItem* cell, ProductName productName,
                                              const std::string& tagText)
{
    if (cell == nullptr)
        return;
    const Product* product = Products().Find(QeProductConfig::GetProductId(productName));
    if (product == nullptr)
    {
        // A pooled cell would otherwise go on showing what it drew last, or nothing at all.
        QeLogger::LogError("[QeShopItemBuildManager.RenderMembership] product is Null");
        Show(cell, false);
        return;
    }
    std::string price;
    std::string icon;
    bool lockUnsold = false;
    switch (product->purchaseMethod)
    {
    case PurchaseMethod::GOLD:
    case PurchaseMethod::GEM:
        icon = PurcharseMethodExtension::GetSpriteName(product->purchaseMethod);
        price = PriceAsText(product->price);
        break;
    case PurchaseMethod::NONE:
        lockUnsold = true;
        break;
    case PurchaseMethod::IAP:
        price = IStorePrice::Current().GetLocalizedPrice(*product);
        break;
    default:
        break;
    }
    cell->RenderItem(QeProductConfig::GetLocalizationName(productName),
                     QeProductConfig::GetAtlasName(productName), QeProductConfig::GetSpriteName(productName),
                     QeProductConfig::GetLocalizationDesc(productName), price, icon, false);
    if (lockUnsold)
        cell->SetActiveLock(LocalizationDB::Dynamic("구매불가"));
    cell->SetValueTag(tagText);
    const Product copy = *product;
    cell->SetOnClickEvent([copy] { QeShopItemBuildManager::Instance().OnClickItem(&copy); });
    Show(cell, true);
}

// Runs in two stages: the checks and the price are settled at once, the popup is filled only when
// ProgressPurchasable answers that the product may be bought. A product without a known name is
// dropped, since texts, art and special cases all depend on the name.
void QeShopItemBuildManager::OnClickItem(const Product* product)
{
    if (product == nullptr)
    {
        QeLogger::LogError("[QeShopItemBuildManer.OnClickItem] product is Null");
        return;
    }
    QeProductManager& shop = QeProductManager::Instance();
    const ProductName name = shop.GetProductName(product);
    if (name == ProductName::NONE)
        return;
    if (QeProductConfig::IsDailyPackage(name))
    {
        const auto& history = QePurchaseManager::Instance().GetPurchaseHistory();
        // A daily pack found in the purchase history under the same product id is sold out, so the
        // click ends with a message before any purchase check is started.
        if (std::any_of(history.begin(), history.end(),
                        [product](const M::PurchaseHistory& entry)
                        { return entry.productId == product->productId; }))
        {
            OkBox(LocalizationDB::Dynamic("Lobby_LUI/Shop_Soldout_PopUp_Desc/DailyPack"));
            return;
        }
    }
    // The first match wins: free, then the store price, then the promotion price, else the row's
    // price rounded down. A promotion on a store product therefore does not change the text shown
    // here.
    std::string price = WholePrice(product->price);
    if (name == ProductName::DALIY_EM_3)
        price = LocalizationDB::Dynamic("무료");
    else if (product->purchaseMethod == PurchaseMethod::IAP)
        price = IStorePrice::Current().GetLocalizedPrice(*product);
    else if (const M::Promotion* promotion = shop.GetPromotion(product->productId))
        price = std::to_string(promotion->getSalePrice(*product));
    // Product, name and price text are captured by value, so the answer can come after this
    // function has returned and the caller's pointer is no longer needed.
    const Product copy = *product;
    shop.ProgressPurchasable(
        name,
        [copy, name, price](bool purchasable)
        {
            if (!purchasable)
            {
                QeLogger::Debug("[QeShopBuildManager.OnClickItem] isPurchasable is false");
                return;
            }
            QeUIL_Simple_Purchase_Popup* popup = QeUIPopupManager::Instance().p_simplePurchase();
            if (popup == nullptr)
                return;
            QeUIL_Simple_Purchase_Popup::PopupData data;
            if (QeProductConfig::IsActuationSkinProduct(name))
                data.message =
                    LocalizationDB::Dynamic("주의: 이 상품은 환불할 수 없습니다\\n구매하시겠습니까?");
            else if (name == ProductName::DAILY_PACK_A)
                data.message = LocalizationDB::Dynamic("Lobby_LUI/Shop_Item_PopUp_Desc/DailyPack_A");
            else if (name == ProductName::DAILY_PACK_B)
                data.message = LocalizationDB::Dynamic("Lobby_LUI/Shop_Item_PopUp_Desc/DailyPack_B");
            else if (name == ProductName::DAILY_PACK_C)
                data.message = LocalizationDB::Dynamic("Lobby_LUI/Shop_Item_PopUp_Desc/DailyPack_C");
            else
                data.message = engine::FixKoreanParticles(engine::FormatOrEmpty(
                    QeProductConfig::GetLocalizationPopupDesc(name), copy.goods.amount));
            // The sprite name is passed only for art of type Sprite. For other art it stays empty,
            // though the atlas name is still set.
            data.atlas = QeProductConfig::GetAtlasName(name);
            data.spriteName = QeProductConfig::GetArtResourceType(name) == ArtResourceType::Sprite
                                  ? QeProductConfig::GetSpriteName(name)
                                  : std::string();
            data.purchaseMethod = copy.purchaseMethod;
            data.price = price;
            if (name == ProductName::EXPERT_RESEARCH_SUPPORT)
            {
                data.isShowToolTip = true;
                data.toolTipKey = QeProductConfig::GetLocalizationPopupTooltipKey(name);
            }
            data.isShowGrpTag = copy.goods.IsTargetAssetType(M::AssetType::GEM);
            data.isFree = name == ProductName::DALIY_EM_3;
            // Captures the product once more, because the player confirms after the enclosing
            // callback has ended. When a result arrives, the inventory is marked for a forced
            // refresh; without a result or an inventory nothing is marked.
            data.callback = [copy]
            {
                QePurchaseManager::Instance().Purchase(
                    &copy,
                    [](const QePurchaseManager::PurchaseResultPtr& result)
                    {
                        if (result)
                            if (const auto& inventory = QePlayerInfo::Instance().p_invenManager())
                                inventory->SetInstantForceRefresh(true);
                    },
                    true);
            };
            popup->SetData(std::move(data));
        });
}

// Ownership is checked again here, since the cell stays clickable with its "보유중" lock. An owned
// character gets a message and never reaches the purchase popup.
void QeShopItemBuildManager::OnClickCharacterItem(const Product* product)
{
    if (product == nullptr)
    {
        QeLogger::LogError("[QeShopItemBuildManer.OnClickCharacterItem] productId is Null");
        return;
    }
    const CharacterDB& characters = Characters();
    const CharacterClassData* character = characters.Find(product->goods.GetIntSubType());
    if (character == nullptr)
        return;
    QeProductManager& shop = QeProductManager::Instance();
    if (shop.IsOwnCharacter(character->characterNum))
    {
        OkBox(LocalizationDB::Dynamic("이미 보유중인 캐릭터입니다."));
        return;
    }
    std::string price = WholePrice(product->price);
    // A promotion keeps the old price struck through before the new one: 500 reduced to 400 reads
    // "[s]500[/s] 400".
    if (const M::Promotion* promotion = shop.GetPromotion(product->productId))
        price = "[s]" + price + "[/s] " + std::to_string(promotion->getSalePrice(*product));
    QeUIL_Simple_Purchase_Popup* popup = QeUIPopupManager::Instance().p_simplePurchase();
    if (popup == nullptr)
        return;
    QeUIL_Simple_Purchase_Popup::PopupData data;
    // Korean particles depend on the last sound of the word before them, so "(을)를" can be settled
    // only after the name has been put in.
    data.message = engine::FixKoreanParticles(LocalizationDB::StringFormat(
        "{0}(을)를 구매하시겠습니까?", characters.GetSkinName(character->defaultSkinCode)));
    data.atlas = std::string(QeProductConfig::ATLAS_LOBBY_UI_4th);
    data.spriteName = "Lobby_Shop_Characterpack_Icon";
    data.price = price;
    data.purchaseMethod = product->purchaseMethod;
    const Product copy = *product;
    data.callback = [copy] { QePurchaseManager::Instance().Purchase(&copy, nullptr, true); };
    popup->SetData(std::move(data));
}

void QeShopItemBuildManager::OnClickSkinItem(int skinType)
{
    QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
    // The list is held by pointer and may be missing, in which case the click does nothing. The
    // popup data takes a copy of the whole list along with the skin to select.
    const auto& skins = QeProductManager::Instance().GetAllSkinList();
    if (popup == nullptr || !skins)
        return;
    // Through the popup's own SetData, which opens it: filling it alone leaves it closed.
    QeUIL_Purchase_Popup::PopupData data;
    data.skinList = *skins;
    data.skinType = skinType;
    popup->SetData(std::move(data));
}

// Uses the same popup as skins, but fills in the product and leaves the skin fields at their
// defaults. Price and ownership are not looked at here.
void QeShopItemBuildManager::OnClickVoiceItem(const Product* product)
{
    QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
    if (popup == nullptr || product == nullptr)
        return;
    QeUIL_Purchase_Popup::PopupData data;
    data.product = *product;
    popup->SetData(std::move(data));
}

void QeShopItemBuildManager::OnClickPotentialItem(const Product* product)
{
    if (product == nullptr)
        return;
    QeProductManager& shop = QeProductManager::Instance();
    // Rounded down like the other popup prices, so 2.9 becomes 2. A promotion replaces the number
    // entirely, with no struck-through old price as in the character popup.
    int price = static_cast<int>(std::floor(product->price));
    if (const M::Promotion* promotion = shop.GetPromotion(product->productId))
        price = promotion->getSalePrice(*product);
    // The row is required, as the league check reads it. The skill may be missing, and then its
    // description is simply empty.
    const auto [row, skill, name] = shop.GetPotentialSkillData(product);
    if (row == nullptr)
        return;
    const std::string desc = skill != nullptr ? skill->GetDesc() : std::string();
    // A player below the minimum league gets the skill's description with an OK button, so the
    // skill can be read about but not bought.
    if (LeagueBelow(PlayerLeague(), row->minimumLeague))
    {
        OkBox(desc);
        return;
    }
    QeUIL_Simple_Purchase_Popup* popup = QeUIPopupManager::Instance().p_simplePurchase();
    if (popup == nullptr)
        return;
    QeUIL_Simple_Purchase_Popup::PopupData data;
    // The particles of the description and the question are fixed separately, before the two are
    // joined by a blank line.
    data.message = engine::FixKoreanParticles(desc) + "\n\n" +
                   engine::FixKoreanParticles(LocalizationDB::StringFormat(
                       "{0}(을)를 구매하시겠습니까?", QeProductConfig::GetLocalizationName(name)));
    data.atlas = std::string(QeProductConfig::ATLAS_POTENTIAL);
    data.spriteName = QeProductConfig::GetSpriteName(name);
    data.purchaseMethod = product->purchaseMethod;
    data.price = std::to_string(price);
    const Product copy = *product;
    data.callback = [copy] { QePurchaseManager::Instance().Purchase(&copy, nullptr, true); };
    popup->SetData(std::move(data));
}

// Gives a button outside the shop cells the same click path as a cell, with its own copy of the
// product, so the daily, price and purchase checks are shared.
void QeShopItemBuildManager::AddOnClickItem(const Product* product, engine::SceneObject* button)
{
    if (product == nullptr || button == nullptr)
        return;
    const Product copy = *product;
    QeUIButton::EventClick(button, [copy] { QeShopItemBuildManager::Instance().OnClickItem(&copy); });
}
