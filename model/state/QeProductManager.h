#pragma once

#include "core/QeSingleton.h"
#include "data/tables/ProductRows.h"
#include "data/tables/QeProductConfig.h"
#include "engine/json/Instant.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/Character.h"
#include "model/records/Product.h"
#include "model/records/PurchaseHistory.h"
#include "net/api/ProductApi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class CharacterClassData;
class PotentialSkillData;
class SkillData;

// The server's view of the shop for the whole run: the skin catalogue, the characters the product
// answers report as owned, the products on sale, new products, general and personal promotions,
// and (kept by the purchase manager) the purchase histories; and the shop's checks on them. The
// catalogue lists are missing until the first product answer; server lists replace the held ones
// wholesale. A new sign-in does not clear it. Main thread only.
class QeProductManager : public QeSingleton<QeProductManager>
{
public:
    template <typename T> using Callback = std::function<void(std::shared_ptr<T>)>;

    // ---- Catalogue updates ----

    // Stores the new products and both promotion lists, hands the owned characters to the account
    // state (each replaces the player's record of its class) and keeps them, makes the owned skins
    // the player's, resolves the products on sale, makes the purchase histories the full list, and
    // raises OnUpdateAllProduct.
    void UpdateAllProduct(std::vector<Varnholt::Model::NewProduct> newProduct,
                          std::vector<Varnholt::Model::Promotion> promotions,
                          std::vector<Varnholt::Model::Promotion> userPromotions,
                          std::vector<Varnholt::Model::PurchaseHistory> purchaseHistories,
                          std::vector<Varnholt::Model::Character> ownCharacters,
                          std::vector<Varnholt::Model::CharacterSkin> ownSkins,
                          std::optional<std::vector<std::string>> productIds);
    // Asks for the whole catalogue and stores it as above, with the tournament's start. The
    // callback gets the answer, or null after a failure that reached this request (the lists keep
    // what they held).
    void UpdateAllProduct(Callback<ProductApi::ProductAllResult> callback);
    // Each stores its part and raises its event, then calls back (when given); on failure they
    // log, keep the lists and do not call back. UpdatePromotions takes the general promotions only.
    void UpdateNewProduct(Callback<ProductApi::NewProductResult> callback);
    void UpdatePromotions(Callback<ProductApi::PromotionResult> callback);
    void UpdateProductHistory(Callback<ProductApi::PurchaseHistoryResult> callback);

    void UpdateTodayPurchaseHistory(std::vector<Varnholt::Model::PurchaseHistory> histories);
    void SetUserPromotionList(std::vector<Varnholt::Model::Promotion> promotions);
    // Empties the products on sale; then, in list order, adds every id the product table knows
    // (unknown ids are skipped). A missing list leaves none on sale.
    void SetAvailableProductList(const std::optional<std::vector<std::string>>& productIds);

    // The skin list replaces the catalogue.
    void SetAllSkinList(std::vector<Varnholt::Model::CharacterSkin> skins);
    // One skin replaces the first catalogue entry of its skin type, or is appended (to a new
    // catalogue before the skin list has arrived); then the lobby navigation bar refreshes its red
    // dots when the lobby scene is loaded.
    void SetAllSkinList(const Varnholt::Model::CharacterSkin& skin);
    // The owned skins live in the account state (QePlayerInfo::p_characterSkins).
    void SetOwnSkinList(std::vector<Varnholt::Model::CharacterSkin> skins);

    // ---- The held lists (missing until their first answer) ----

    const std::optional<std::vector<Varnholt::Model::CharacterSkin>>& GetAllSkinList() const
    {
        return _cacheAllSkinList;
    }
    const std::optional<std::vector<Varnholt::Model::NewProduct>>& GetNewProducts() const { return _newProducts; }
    const std::optional<std::vector<Varnholt::Model::Promotion>>& GetAllPromotion() const { return _promotions; }
    const std::optional<std::vector<Varnholt::Model::Promotion>>& GetUserPromotions() const
    {
        return _userPromotions;
    }
    const std::vector<Varnholt::Model::Character>& GetOwnCharacterList() const { return _ownCharacterList; }
    // The owned character of that class, for a caller that changes it in place (the operator popup's
    // grade change); null when none is kept. Valid until the list is replaced.
    Varnholt::Model::Character* FindOwnCharacter(int32_t characterClass);
    const std::optional<std::vector<Varnholt::Model::CharacterSkin>>& GetOwnSkinList() const;
    const std::vector<Varnholt::Model::PurchaseHistory>& GetTodayPurchaseHistory() const;
    const std::vector<Varnholt::Model::Product>& GetAvailableProductList() const { return _availableProducts; }

    // ---- Queries ----

    // The products on sale with that purchase method, in order.
    std::vector<Varnholt::Model::Product> GetAvailableProducts(Varnholt::Model::PurchaseMethod method) const;
    bool IsAvailableProduct(std::string_view productId) const;
    // On sale, and its goods' subtype is the draw type's member name.
    bool IsAvailableProduct(std::string_view productId, QeE_ROULETTE_TYPE rouletteType) const;
    // Not among today's purchases.
    bool IsPurchasableDailyItem(std::string_view productId) const;
    // Among all purchases.
    bool IsPurchasedProduct(std::string_view productId) const;
    // The first new-product entry of that id is within its period (both dates present).
    bool IsNewProduct(std::string_view productId) const;
    bool IsExistNewProducts() const;
    bool IsExistSpecialProducts() const;
    // The personal promotion of the product with the latest start (a missing start counts as the
    // earliest), else the same among the general promotions, else null. Periods are not checked:
    // an ended promotion counts until the lists are refreshed. Valid until the lists change.
    const Varnholt::Model::Promotion* GetPromotion(std::string_view productId) const;
    bool IsExistPromotion(std::string_view productId) const { return GetPromotion(productId) != nullptr; }
    // Whether the character carries a new-product badge of that type for that league group (see
    // the .cpp for the walk).
    bool IsCheckCharacterTag(const Varnholt::Model::Character& character, Varnholt::Model::NewProductType type,
                             Varnholt::Model::NewProductLeagueType productLeagueType) const;
    // Owned and not only on trial.
    bool IsOwnCharacter(int32_t characterClass) const;
    bool IsActiveLive2D(int32_t skinType) const;
    // A trial skin whose time has not run out.
    bool IsExperienceSkin(const Varnholt::Model::CharacterSkin& skin) const;
    const Varnholt::Model::CharacterSkin* GetCharacterSkinFromAllskinList(int32_t characterSkinType) const;

    // Whether one more 30-day period may be bought: true while fewer than 70 days would then
    // remain; otherwise an error box says so and the answer is false.
    bool IsExpired(engine::json::Instant expireDtm) const;
    // The shop's check before a purchase: the once-a-day rule, the league group of boosters and
    // assistants, and the membership periods (the support memberships ask for the inventory
    // again first and answer when it arrives; a failed request never answers). The callback may
    // be null.
    void ProgressPurchasable(ProductName productName, std::function<void(bool)> callback);

    // ---- Lookups for a product (null, or NONE, for a null product) ----

    ProductName GetProductName(const Varnholt::Model::Product* product) const;
    const CharacterClassData* GetCharacterClassData(const Varnholt::Model::Product* product) const;
    const Varnholt::Model::CharacterSkin* GetCharacterSkinData(const Varnholt::Model::Product* product) const;
    // (potential-skill row, its skill row, the product's name); (null, null, NONE) without a row.
    std::tuple<const PotentialSkillData*, const SkillData*, ProductName>
    GetPotentialSkillData(const Varnholt::Model::Product* product) const;

    // ---- Events (nothing in the client subscribes yet) ----

    [[nodiscard]] engine::Subscription AddOnUpdateNewProducts(std::function<void()> handler)
    {
        return _onUpdateNewProducts.Add(std::move(handler));
    }
    [[nodiscard]] engine::Subscription AddOnUpdatePromotions(std::function<void()> handler)
    {
        return _onUpdatePromotions.Add(std::move(handler));
    }
    [[nodiscard]] engine::Subscription AddOnUpdatePurchaseHistories(std::function<void()> handler)
    {
        return _onUpdatePurchaseHistories.Add(std::move(handler));
    }
    [[nodiscard]] engine::Subscription AddOnUpdateAllProduct(std::function<void()> handler)
    {
        return _onUpdateAllProduct.Add(std::move(handler));
    }

private:
    friend class QeSingleton<QeProductManager>;
    QeProductManager() = default;

    void StoreAll(ProductApi::ProductAllResult& result);
    // Answers the membership check once the inventory is known.
    bool MembershipAllows(Varnholt::Model::MembershipType membership) const;

    std::optional<std::vector<Varnholt::Model::CharacterSkin>> _cacheAllSkinList;
    std::optional<std::vector<Varnholt::Model::NewProduct>> _newProducts;
    std::optional<std::vector<Varnholt::Model::Promotion>> _promotions;
    std::optional<std::vector<Varnholt::Model::Promotion>> _userPromotions;
    std::vector<Varnholt::Model::Character> _ownCharacterList;
    std::vector<Varnholt::Model::Product> _availableProducts;
    engine::ui::EventList<> _onUpdateNewProducts;
    engine::ui::EventList<> _onUpdatePromotions;
    engine::ui::EventList<> _onUpdatePurchaseHistories;
    engine::ui::EventList<> _onUpdateAllProduct;
};
