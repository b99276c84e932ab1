/*
 * Keeps the shop's catalogue state and answers what may be bought, which badge or promotion a
 * product carries and which characters and skins are owned. Server answers replace the stored
 * lists, then an event tells listeners to read them again. Owned skins live in QePlayerInfo and
 * purchase histories in QePurchaseManager, so those queries read through to the two singletons.
 * Static product data comes from the GameDB tables, joined by product id or goods subtype. Lookups
 * that return pointers point into the stored lists or tables, so a pointer into a list must not be
 * kept across an update of that list.
 */
#include "model/state/QeProductManager.h"

#include "core/QeLogger.h"
#include "core/QeSceneSwitcher.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/reflect/Enum.h"
#include "model/state/AccountSeams.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QePurchaseManager.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/InvenApi.h"

#include <algorithm>
#include <chrono>

using namespace Varnholt::Model;

namespace
{

// Read afresh at each call and in UTC, so the device's time zone does not shift the trial-skin and
// membership checks.
engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}

// The promotion of the product with the latest start; a missing start is the earliest of all, and
// among equal starts the first in the list.
const Promotion* LatestFor(const std::vector<Promotion>& promotions, std::string_view productId)
{
    // With starts none, day 1, day 3 and day 3 for one product, the walk moves from the first
    // entry to the second and then the third, and stays there, because an equal start is not
    // greater.
    const Promotion* best = nullptr;
    for (const Promotion& promotion : promotions)
    {
        // The returned pointer refers into the caller's vector and dies with it. Null means that
        // no entry carries the product id.
        if (promotion.productId != productId)
            continue;
        if (best == nullptr || (promotion.beginDtm && (!best->beginDtm || *promotion.beginDtm > *best->beginDtm)))
            best = &promotion;
    }
    return best;
}

// The message is a lookup key for LocalizationDB, not finished display text. The title is the same
// for every message and nothing runs when the box closes.
void FailureBox(const char* messageKey)
{
    AccountSeams::Screens().ShowTextBox(LocalizationDB::Dynamic(messageKey), LocalizationDB::Dynamic("실패"),
                                        QeE_MESSAGE_BOX_TYPE::OK, nullptr);
}

} // namespace

// ---- Catalogue updates ----

void QeProductManager::UpdateAllProduct(std::vector<NewProduct> newProduct, std::vector<Promotion> promotions,
                                        std::vector<Promotion> userPromotions,
                                        std::vector<PurchaseHistory> purchaseHistories,
                                        std::vector<Character> ownCharacters, std::vector<CharacterSkin> ownSkins,
                                        std::optional<std::vector<std::string>> productIds)
{
    // For callers that already hold the lists. They are packed into a result so that both
    // overloads store through StoreAll. Unlike the request overload, this one leaves the
    // tournament start untouched.
    ProductApi::ProductAllResult result;
    result.newProduct = std::move(newProduct);
    result.promotions = std::move(promotions);
    result.userPromotions = std::move(userPromotions);
    result.purchaseHistories = std::move(purchaseHistories);
    result.ownCharacters = std::move(ownCharacters);
    result.ownSkins = std::move(ownSkins);
    StoreAll(result);
    SetAvailableProductList(productIds);
    // Raised last, so that handlers querying this object already see the new lists and the new
    // available products.
    _onUpdateAllProduct.Raise();
}

// Moves the lists out of the result, so a caller that still needs them must pass a copy. The
// product ids are not touched and can still be read from the result afterwards.
void QeProductManager::StoreAll(ProductApi::ProductAllResult& result)
{
    _newProducts = std::move(result.newProduct);
    _promotions = std::move(result.promotions);
    _userPromotions = std::move(result.userPromotions);
    // Must run before the next line moves the characters away, otherwise the player's list would
    // be updated from an emptied vector.
    QePlayerInfo::Instance().ChangeCharacterData(result.ownCharacters);
    _ownCharacterList = std::move(result.ownCharacters);
    // An empty list still counts as arrived: the player's optional skins become present with no
    // entries.
    SetOwnSkinList(std::move(result.ownSkins));
    QePurchaseManager::Instance().AddPurchaseHistory(std::move(result.purchaseHistories));
}

// Requests the whole catalogue and stores the answer. The callback gets the result after storing
// and after the event, or null when the request fails, so callers must check the pointer.
void QeProductManager::UpdateAllProduct(Callback<ProductApi::ProductAllResult> callback)
{
    ApiRequestOptions options;
    // The callback is captured by copy here and again in the success handler, because either of
    // the two may be the one that runs.
    options.onError = [callback](const RequestDelegateError&)
    {
        if (callback)
            callback(nullptr);
    };
    ApiEndpointRequest<ProductApi::ProductAllResult>(
        ProductApi::ProductAll(),
        [this, callback](std::shared_ptr<ProductApi::ProductAllResult> result)
        {
            // The caller gets the answer whole; the lists take copies.
            ProductApi::ProductAllResult stored = *result;
            // Works on the copy, since StoreAll empties what it is given while the callback still
            // expects complete lists.
            StoreAll(stored);
            SetAvailableProductList(stored.productIds);
            AccountSeams::Tournament().SetStartDtm(result->tournamentStartDtm);
            _onUpdateAllProduct.Raise();
            if (callback)
                callback(std::move(result));
        },
        std::move(options));
}

// Refreshes just the badge list. No error handler is passed, so the callback is run here on
// success only, unlike in the full update. The handler captures this, so the manager must outlive
// the request.
void QeProductManager::UpdateNewProduct(Callback<ProductApi::NewProductResult> callback)
{
    ApiEndpointRequest<ProductApi::NewProductResult>(ProductApi::newProducts(),
                                                     [this, callback](std::shared_ptr<ProductApi::NewProductResult> result)
                                                     {
                                                         // Copied rather than moved, because the same result
                                                         // goes on to the callback.
                                                         _newProducts = result->newProduct;
                                                         _onUpdateNewProducts.Raise();
                                                         if (callback)
                                                             callback(std::move(result));
                                                     });
}

// Refreshes the general promotions. The personal ones stay as they are and still take precedence
// in GetPromotion.
void QeProductManager::UpdatePromotions(Callback<ProductApi::PromotionResult> callback)
{
    ApiEndpointRequest<ProductApi::PromotionResult>(ProductApi::PromotionInfo(),
                                                    [this, callback](std::shared_ptr<ProductApi::PromotionResult> result)
                                                    {
                                                        _promotions = result->promotions;
                                                        _onUpdatePromotions.Raise();
                                                        if (callback)
                                                            callback(std::move(result));
                                                    });
}

void QeProductManager::UpdateProductHistory(Callback<ProductApi::PurchaseHistoryResult> callback)
{
    ApiEndpointRequest<ProductApi::PurchaseHistoryResult>(
        ProductApi::productsHistory(),
        [this, callback](std::shared_ptr<ProductApi::PurchaseHistoryResult> result)
        {
            // The history is handed to the purchase manager before the event is raised, so a
            // handler that asks IsPurchasedProduct sees the new entries.
            QePurchaseManager::Instance().AddPurchaseHistory(result->purchaseHistories);
            _onUpdatePurchaseHistories.Raise();
            if (callback)
                callback(std::move(result));
        });
}

void QeProductManager::UpdateTodayPurchaseHistory(std::vector<PurchaseHistory> histories)
{
    QePurchaseManager::Instance().AddTodayPurchaseHistory(std::move(histories));
}

// Replaces the personal promotions without raising an event, so a caller whose screen depends on
// them has to refresh it itself.
void QeProductManager::SetUserPromotionList(std::vector<Promotion> promotions)
{
    _userPromotions = std::move(promotions);
}

// Turns the server's ids into product rows. The old list is dropped first, so missing ids leave
// nothing available. An id the product table lacks is skipped, while order and duplicates are
// kept.
void QeProductManager::SetAvailableProductList(const std::optional<std::vector<std::string>>& productIds)
{
    _availableProducts.clear();
    if (!productIds)
        return;
    const ProductDB& table = GameDB::TableOf(GameDB::product);
    for (const std::string& id : *productIds)
    {
        if (const Product* product = table.Find(id))
            _availableProducts.push_back(*product);
    }
}

// Replaces the whole catalogue, which ends the life of pointers handed out by the skin lookups.
void QeProductManager::SetAllSkinList(std::vector<CharacterSkin> skins)
{
    _cacheAllSkinList = std::move(skins);
}

void QeProductManager::SetAllSkinList(const CharacterSkin& skin)
{
    // Creates the catalogue when it has not been set yet. From then on it counts as present, even
    // though it may hold just this one skin.
    std::vector<CharacterSkin>& catalogue = _cacheAllSkinList ? *_cacheAllSkinList : _cacheAllSkinList.emplace();
    auto held = std::find_if(catalogue.begin(), catalogue.end(), [&](const CharacterSkin& entry)
                             { return entry.characterSkinType == skin.characterSkinType; });
    // A held skin is overwritten in place, so earlier pointers to it see the new data. Appending
    // may reallocate the vector and leave such pointers dangling.
    if (held != catalogue.end())
        *held = skin;
    else
        catalogue.push_back(skin);
    // The red dots belong to the lobby, so they are refreshed only while that scene is loaded.
    if (QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        AccountSeams::Screens().RefreshLobbyRedDots();
}

void QeProductManager::SetOwnSkinList(std::vector<CharacterSkin> skins)
{
    QePlayerInfo::Instance().p_characterSkins = std::move(skins);
}

// Missing means the owned skins have not arrived, which callers must tell apart from an empty
// list.
const std::optional<std::vector<CharacterSkin>>& QeProductManager::GetOwnSkinList() const
{
    return QePlayerInfo::Instance().p_characterSkins;
}

const std::vector<PurchaseHistory>& QeProductManager::GetTodayPurchaseHistory() const
{
    return QePurchaseManager::Instance().GetTodayPurchaseHistory();
}

// ---- Queries ----

std::vector<Product> QeProductManager::GetAvailableProducts(PurchaseMethod method) const
{
    std::vector<Product> found;
    for (const Product& product : _availableProducts)
    {
        if (product.purchaseMethod == method)
            found.push_back(product);
    }
    return found;
}

// Available means that the last id list named the product and the product table knew it. Before
// any list arrives the answer is false for every id.
bool QeProductManager::IsAvailableProduct(std::string_view productId) const
{
    return std::any_of(_availableProducts.begin(), _availableProducts.end(),
                       [&](const Product& product) { return product.productId == productId; });
}

bool QeProductManager::IsAvailableProduct(std::string_view productId, QeE_ROULETTE_TYPE rouletteType) const
{
    // The goods subtype is text, so the roulette type is compared by its enum member name.
    // Renaming a member would break the match.
    const std::string_view typeName = engine::Enum<QeE_ROULETTE_TYPE>::Name(rouletteType);
    return std::any_of(_availableProducts.begin(), _availableProducts.end(), [&](const Product& product)
                       { return product.productId == productId && product.goods.subType() == typeName; });
}

// Looks for the id among today's purchases only. It does not know whether the product is limited
// to one a day, so with an empty list every product passes.
bool QeProductManager::IsPurchasableDailyItem(std::string_view productId) const
{
    const std::vector<PurchaseHistory>& today = QePurchaseManager::Instance().GetTodayPurchaseHistory();
    return std::none_of(today.begin(), today.end(),
                        [&](const PurchaseHistory& history) { return history.productId == productId; });
}

bool QeProductManager::IsPurchasedProduct(std::string_view productId) const
{
    const std::vector<PurchaseHistory>& all = QePurchaseManager::Instance().GetPurchaseHistory();
    return std::any_of(all.begin(), all.end(),
                       [&](const PurchaseHistory& history) { return history.productId == productId; });
}

bool QeProductManager::IsNewProduct(std::string_view productId) const
{
    if (!_newProducts)
        return false;
    for (const NewProduct& entry : *_newProducts)
    {
        // The first entry with the id decides. If its period is over the answer is false, even
        // when a later entry for the same product is running.
        if (entry.productId == productId)
            return entry.IsWithinPeriod();
    }
    return false;
}

// Looks at the badge type alone and not at the period, so it can be true while IsNewProduct is
// false for every entry.
bool QeProductManager::IsExistNewProducts() const
{
    return _newProducts && std::any_of(_newProducts->begin(), _newProducts->end(),
                                       [](const NewProduct& entry) { return entry.type == NewProductType::NEW; });
}

bool QeProductManager::IsExistSpecialProducts() const
{
    return _newProducts && std::any_of(_newProducts->begin(), _newProducts->end(), [](const NewProduct& entry)
                                       { return entry.type == NewProductType::SPECIAL; });
}

// A personal promotion wins over a general one even when the general one starts later. The start
// is only used for ranking and is not compared with the clock, so the result may not have begun
// yet.
const Promotion* QeProductManager::GetPromotion(std::string_view productId) const
{
    if (_userPromotions)
    {
        if (const Promotion* personal = LatestFor(*_userPromotions, productId))
            return personal;
    }
    if (_promotions)
        return LatestFor(*_promotions, productId);
    return nullptr;
}

bool QeProductManager::IsCheckCharacterTag(const Character& character, NewProductType type,
                                           NewProductLeagueType productLeagueType) const
{
    // Tells whether a badge of the given type and league applies to the character. Badges name
    // products, so the character's class is matched through its gem and gold products.
    if (!_newProducts)
        return false;
    const ProductDB& table = GameDB::TableOf(GameDB::product);
    for (const NewProduct& entry : *_newProducts)
    {
        // An id the table does not know ends the walk: the badges after it are not trusted.
        const Product* product = table.Find(entry.productId);
        if (product == nullptr)
            return false;
        if (product->goods.goodsType() != GoodsType::CHARACTER || entry.type != type)
            continue;
        bool fits = false;
        // An entry for ALL fits every request, and a request for ALL accepts entries of either
        // league. A carnivore entry asked for with HERBIVOROUS does not fit, and the walk goes on
        // to the next entry.
        switch (entry.leagueType)
        {
        case NewProductLeagueType::ALL:
            fits = true;
            break;
        case NewProductLeagueType::CARNIVOROUS:
            fits = productLeagueType == NewProductLeagueType::CARNIVOROUS ||
                   productLeagueType == NewProductLeagueType::ALL;
            break;
        case NewProductLeagueType::HERBIVOROUS:
            fits = productLeagueType == NewProductLeagueType::HERBIVOROUS ||
                   productLeagueType == NewProductLeagueType::ALL;
            break;
        default:
            break;
        }
        if (!fits)
            continue;
        const Product* gem = table.FindCharacter(character.characterClass, PurchaseMethod::GEM);
        const Product* gold = table.FindCharacter(character.characterClass, PurchaseMethod::GOLD);
        // Both price rows are required. If the class lacks either one the answer is false at once,
        // even if the entry names the row that exists.
        if (gem == nullptr || gold == nullptr)
            return false;
        if (entry.productId == gem->productId || entry.productId == gold->productId)
            return true;
    }
    return false;
}

// Trial characters do not count as owned here, whereas FindOwnCharacter returns them too.
bool QeProductManager::IsOwnCharacter(int32_t characterClass) const
{
    return std::any_of(_ownCharacterList.begin(), _ownCharacterList.end(), [&](const Character& character)
                       {
                           return character.characterClass == characterClass &&
                                  character.characterPurchaseType != CharacterPurchaseType::TRIAL;
                       });
}

bool QeProductManager::IsActiveLive2D(int32_t skinType) const
{
    const std::optional<std::vector<CharacterSkin>>& owned = GetOwnSkinList();
    if (!owned)
        return false;
    for (const CharacterSkin& skin : *owned)
    {
        if (skin.characterSkinType == skinType)
            return skin.activeLive2D;
    }
    return false;
}

// A skin is on trial while its enableDtm lies in the future. Without that date, or at the very
// instant it is reached, the answer is false.
bool QeProductManager::IsExperienceSkin(const CharacterSkin& skin) const
{
    return skin.enableDtm && *skin.enableDtm > Now();
}

const CharacterSkin* QeProductManager::GetCharacterSkinFromAllskinList(int32_t characterSkinType) const
{
    if (!_cacheAllSkinList)
        return nullptr;
    for (const CharacterSkin& entry : *_cacheAllSkinList)
    {
        if (entry.characterSkinType == characterSkinType)
            return &entry;
    }
    return nullptr;
}

// True means that another 30 days may be bought, not that the date has passed. With 39 days left
// the sum is 69, below 70, and the purchase is allowed. With 40 days left it reaches 70, so the
// box is shown and the answer is false.
bool QeProductManager::IsExpired(engine::json::Instant expireDtm) const
{
    using Days = std::chrono::duration<double, std::ratio<86400>>;
    // Counted in fractional days, so a sum of 69.5 still passes. A date long past gives a negative
    // number and passes as well.
    const double remaining = std::chrono::duration_cast<Days>(expireDtm + std::chrono::hours(24 * 30) - Now()).count();
    if (remaining < 70.0)
        return true;
    AccountSeams::Screens().ShowTextBox(LocalizationDB::Dynamic("최대 70일을 초과하여 구매할 수 없습니다."),
                                        LocalizationDB::Dynamic("실패"), QeE_MESSAGE_BOX_TYPE::ERROR_OK, nullptr);
    return false;
}

// Allows the purchase when there is no inventory or the membership is not held. Otherwise the
// remaining time decides, and a refusal has already shown its box through IsExpired, so callers
// need not show another.
bool QeProductManager::MembershipAllows(MembershipType membership) const
{
    const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager();
    if (!inventory)
        return true;
    const InvenGoods* owned =
        inventory->GetInvenGoods(GoodsType::MEMBERSHIP, engine::Enum<MembershipType>::Name(membership));
    // A missing end date becomes 0 days left, which makes about 30 after the purchase and
    // therefore passes.
    if (owned == nullptr)
        return true;
    // A membership without an end date is treated as one ending now.
    return IsExpired(owned->expireDtm.value_or(Now()));
}

// Decides whether a purchase may go ahead and reports it through the callback, which may be empty.
// Refusals explain themselves in a box first. The answer comes before this returns, except for the
// support products, which wait for an inventory request.
void QeProductManager::ProgressPurchasable(ProductName productName, std::function<void(bool)> callback)
{
    // The daily limit is checked before the product-specific rules, so a product bought today is
    // refused with this one box and no inventory request is made.
    if (!IsPurchasableDailyItem(QeProductConfig::GetProductId(productName)))
    {
        FailureBox("하루에 한번만 구매가능한 상품입니다.");
        if (callback)
            callback(false);
        return;
    }

    bool answer = true;
    switch (productName)
    {
    case ProductName::LEAGUE_RANK_BOOSTER_GAME_10:
    case ProductName::LEAGUE_RANK_BOOSTER_GAME_100:
    case ProductName::LEAGUE_RANK_BOOSTER_TIME_24H:
    case ProductName::LEAGUE_RANK_BOOSTER_TIME_240H:
        // Rank boosters are for the herbivore leagues. A player without a user counts as
        // herbivore, so the check passes then.
        if (!QePlayerInfo::Instance().IsHerbivoreLeague())
        {
            AccountSeams::Screens().ShowTextBox(LocalizationDB::Dynamic("육식리그는 경험치 부스터 아이템\\n 구매가 불가능합니다."),
                                                std::string(), QeE_MESSAGE_BOX_TYPE::OK, nullptr);
            answer = false;
        }
        break;
    case ProductName::REVIVE_1000:
    case ProductName::NICKNAME_CHANGE:
        if (QePlayerInfo::Instance().IsHerbivoreLeague())
        {
            AccountSeams::Screens().ShowTextBox(LocalizationDB::Dynamic("초식리그는 보조 연구원 아이템\\n 구매가 불가능합니다."),
                                                std::string(), QeE_MESSAGE_BOX_TYPE::OK, nullptr);
            answer = false;
        }
        else
        {
            // The league is tested first, so a herbivore player sees the league box and the 70-day
            // rule is not evaluated.
            answer = MembershipAllows(MembershipType::REVIVE);
        }
        break;
    case ProductName::RESEARCH_SUPPORT:
    case ProductName::EXPERT_RESEARCH_SUPPORT:
    case ProductName::TOURNAMENT_TICKET_SUPPORT:
    {
        const MembershipType membership = productName == ProductName::RESEARCH_SUPPORT ? MembershipType::RESEARCH_SUPPORT
                                          : productName == ProductName::EXPERT_RESEARCH_SUPPORT
                                              ? MembershipType::EXPERT_RESEARCH_SUPPORT
                                              : MembershipType::TOURNAMENT_TICKET_SUPPORT;
        // The answer waits for a fresh inventory; a failed request never gives one.
        InvenApi::RequestInven(
            [this, membership, callback = std::move(callback)](const std::shared_ptr<InvenApi::InvenResult>&)
            {
                const bool allowed = MembershipAllows(membership);
                if (callback)
                    callback(allowed);
            });
        // Leaves before the common tail. The callback has been moved into the request handler, and
        // calling it below would be too early in any case.
        return;
    }
    default:
        break;
    }
    if (callback)
        callback(answer);
}

// ---- Lookups for a product ----

ProductName QeProductManager::GetProductName(const Product* product) const
{
    return product != nullptr ? QeProductConfig::GetProductName(product->productId) : ProductName::NONE;
}

// Reads the goods subtype as a character class number. The goods type is not checked, so the
// product should be a character one for the row to mean anything.
const CharacterClassData* QeProductManager::GetCharacterClassData(const Product* product) const
{
    if (product == nullptr)
        return nullptr;
    return GameDB::TableOf(GameDB::character).Find(product->goods.GetIntSubType());
}

// Searches the full catalogue and not the owned skins, so a found skin says nothing about
// ownership. Null also covers a catalogue that has not been set.
const CharacterSkin* QeProductManager::GetCharacterSkinData(const Product* product) const
{
    if (product == nullptr || !_cacheAllSkinList)
        return nullptr;
    const int32_t skinType = product->goods.GetIntSubType();
    for (const CharacterSkin& skin : *_cacheAllSkinList)
    {
        if (skin.characterSkinType == skinType)
            return &skin;
    }
    return nullptr;
}

std::tuple<const PotentialSkillData*, const SkillData*, ProductName>
QeProductManager::GetPotentialSkillData(const Product* product) const
{
    // Follows two links: the goods subtype finds the potential-skill row, and that row's
    // characterSpecialty finds the skill. If the first link fails, all three parts are empty,
    // including the name of a known product.
    if (product == nullptr)
        return {nullptr, nullptr, ProductName::NONE};
    const PotentialSkillData* row = GameDB::TableOf(GameDB::product).FindPotentialSkillData(product->goods.subType());
    if (row == nullptr)
        return {nullptr, nullptr, ProductName::NONE};
    return {row, GameDB::TableOf(GameDB::skill).Find(row->characterSpecialty), GetProductName(product)};
}

// Gives write access to this manager's own character list. Changes made through the pointer do not
// reach the characters held by QePlayerInfo, and the next full update replaces the list and
// invalidates the pointer.
Varnholt::Model::Character* QeProductManager::FindOwnCharacter(int32_t characterClass)
{
    for (Varnholt::Model::Character& character : _ownCharacterList)
        if (character.characterClass == characterClass)
            return &character;
    return nullptr;
}
