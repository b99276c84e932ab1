#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/PurchaseMethod.h"
#include "model/records/RouletteRecords.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{

VH_ENUM(NewProductType, int32_t, NEW = 1, UPDATED = 2, SPECIAL = 3, EASY = 4)
// Which league group sees a new-product badge.
VH_ENUM(NewProductLeagueType, int32_t, NONE = 0, CARNIVOROUS = 1, HERBIVOROUS = 2, ALL = 3)
VH_ENUM(RouletteRewardType, int32_t, NONE = 0, OFFENSIVE_SUPPLY_BOX = 1, DEFFENSIVE_SUPPLY_BOX = 2,
        ICE_BOX = 3, LIGHT_LUNCH_BOX = 4, GOLD = 5, GEM = 6, CHARACTER = 7)
// The start options bought for a match.
VH_ENUM(ReadyItemType, int32_t, LIGHT_LUNCH_BOX = 0, OFFENSIVE_SUPPLY_BOX = 1, DEFFENSIVE_SUPPLY_BOX = 2,
        ICE_BOX = 3, INVENTORY_EXTENDER = 4, NONE = 100)

// What the shop sells: its price in the currency of `purchaseMethod` and the goods the buyer gets.
struct Product
{
    std::string productId;
    // The store's product id of an IAP product.
    std::string iapProductId;
    PurchaseMethod purchaseMethod = PurchaseMethod::NONE;
    float price = 0.0f;
    float steamchinaPrice = 0.0f;
    Goods goods;
};
VH_JSON_RECORD(Product, (productId, "pid"), (iapProductId, "iap"), (purchaseMethod, "pm"), (price, "pri"),
               (steamchinaPrice, "scp"), (goods, "gs"))
VH_JSON_RECORD_EXTERN(Product)

// A discount on one product. One built on the client (from a product) has id and discount 0 and
// no dates.
struct Promotion
{
    int32_t promotionType = 0;
    int32_t promotionId = 0;
    std::string productId;
    int32_t discountPercent = 0;
    std::optional<engine::json::Instant> beginDtm;
    std::optional<engine::json::Instant> endDtm;

    Promotion() = default;
    explicit Promotion(const Product& product) : productId(product.productId) {}

    // The price after the discount, computed in single precision as the server computes what it
    // charges: floor(price * (1 - discountPercent / 100)), or the price cut toward zero when the
    // discount is below 1 (a price beyond the range of int saturates). Throws std::invalid_argument
    // for a null product or one whose id is not this promotion's (exact, case-sensitive): asking
    // for another product's sale price is a caller's error.
    [[nodiscard]] int32_t getSalePrice(const Product* product) const;
    [[nodiscard]] int32_t getSalePrice(const Product& product) const { return getSalePrice(&product); }
    // The start, or the smallest instant without one.
    [[nodiscard]] engine::json::Instant GetBeginTime() const;
    // The end, or now without one.
    [[nodiscard]] engine::json::Instant GetEndTime() const;
};
VH_JSON_RECORD(Promotion, (promotionType, "pt"), (promotionId, "pmd"), (productId, "pid"),
               (discountPercent, "dpc"), (beginDtm, "bgd"), (endDtm, "edt"))
VH_JSON_RECORD_EXTERN(Promotion)

// A new-product badge on a product and its schedule. Now is the wall clock's; a missing date is
// logged as an error and answered as each operation says.
struct NewProduct
{
    std::string productId;
    NewProductType type{};
    NewProductLeagueType leagueType = NewProductLeagueType::NONE;
    std::optional<engine::json::Instant> createDtm;
    std::optional<engine::json::Instant> beginDtm;
    std::optional<engine::json::Instant> endDtm;

    // now >= end; true without an end.
    [[nodiscard]] bool IsExpired() const;
    // now >= begin; false without a begin.
    [[nodiscard]] bool IsBegin() const;
    // begin <= now < end; false without either.
    [[nodiscard]] bool IsWithinPeriod() const;
    // end - now; the smallest duration without an end.
    [[nodiscard]] std::chrono::system_clock::duration remainTime() const;
};
VH_JSON_RECORD(NewProduct, (productId, "pid"), (type, "ty"), (leagueType, "lt"), (createDtm, "cdt"),
               (beginDtm, "bdt"), (endDtm, "edt"))
VH_JSON_RECORD_EXTERN(NewProduct)

// What a purchase, draw or reward gave. Each single member is absent when the answer carries none
// (null or missing); a pack's contents and the extra rewards nest further results.
struct ProvideResult
{
    std::optional<Goods> goods;
    std::optional<RouletteGoods> rouletteGoods;
    std::optional<Character> character;
    std::optional<CharacterSkin> characterSkin;
    std::optional<InvenGoods> invenGoods;
    std::vector<ProvideResult> results;
    std::vector<ProvideResult> rewardResults;
    bool isDuplication = false;
    float creditBonusRate = 0.0f;
};
VH_JSON_RECORD(ProvideResult, (goods, "gs"), (rouletteGoods, "rgs"), (character, "cha"),
               (characterSkin, "cs"), (invenGoods, "igs"), (results, "prt"), (rewardResults, "rrt"),
               (isDuplication, "rdp"), (creditBonusRate, "cbr"))
VH_JSON_RECORD_EXTERN(ProvideResult)

// One reward line of a draw.
struct RouletteReward
{
    int32_t amount = 0;
    RouletteRewardType rouletteRewardType = RouletteRewardType::NONE;
    int32_t ctc = 0;
};
VH_JSON_RECORD(RouletteReward, (amount, "amt"), (rouletteRewardType, "rrt"), (ctc, "ctc"))
VH_JSON_RECORD_EXTERN(RouletteReward)

} // namespace Varnholt::Model

// The pictures of draw rewards; a value outside the enumeration answers the empty text.
namespace RouletteRewardExtension
{
[[nodiscard]] std::string GetSpriteName(Varnholt::Model::RouletteRewardType type);
} // namespace RouletteRewardExtension

// The icon of a start option; a value outside the enumeration answers the empty text.
namespace ReadyItemTypeExtension
{
[[nodiscard]] std::string GetSpriteName(Varnholt::Model::ReadyItemType type);
} // namespace ReadyItemTypeExtension
