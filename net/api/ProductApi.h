#pragma once

#include "model/records/AttendanceEventRecord.h"
#include "model/records/Character.h"
#include "model/records/Product.h"
#include "model/records/PurchaseHistory.h"
#include "model/records/User.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The shop catalogue on the game server: all products, new products, promotions and the purchase
// history, buying with game currencies, buying a promoted product, and coupons. Builders only:
// the catalogue and purchase managers wait for them and apply the answers themselves.
class ProductApi
{
public:
    // What a purchase gave. A success may come without `provideResult` (null or missing); the
    // purchase manager then applies only what does not read it.
    struct PurchaseResult
    {
        Varnholt::Model::UserAsset userAsset;
        std::optional<Varnholt::Model::ProvideResult> provideResult;
        Varnholt::Model::AttendanceEventRecord attendanceEventRecord;
        VH_JSON_FRIEND_RECORD(PurchaseResult, (userAsset), (provideResult), (attendanceEventRecord))
        VH_JSON_FRIEND_RECORD_EXTERN(PurchaseResult)
    };
    // A tournament-shop purchase (its request belongs to the tournament endpoints): a purchase
    // result with the researcher title granted with the goods.
    struct TournamentPurchaseResult
    {
        Varnholt::Model::UserAsset userAsset;
        std::optional<Varnholt::Model::ProvideResult> provideResult;
        Varnholt::Model::AttendanceEventRecord attendanceEventRecord;
        int32_t titleCode = 0;
        // The purchase result part.
        [[nodiscard]] PurchaseResult AsPurchaseResult() const
        {
            return PurchaseResult{userAsset, provideResult, attendanceEventRecord};
        }
        VH_JSON_FRIEND_RECORD(TournamentPurchaseResult, (userAsset), (provideResult), (attendanceEventRecord),
                              (titleCode))
        VH_JSON_FRIEND_RECORD_EXTERN(TournamentPurchaseResult)
    };
    struct NewProductResult
    {
        std::vector<Varnholt::Model::NewProduct> newProduct;
        VH_JSON_FRIEND_RECORD(NewProductResult, (newProduct))
        VH_JSON_FRIEND_RECORD_EXTERN(NewProductResult)
    };
    struct PurchaseHistoryResult
    {
        std::vector<Varnholt::Model::PurchaseHistory> purchaseHistories;
        VH_JSON_FRIEND_RECORD(PurchaseHistoryResult, (purchaseHistories))
        VH_JSON_FRIEND_RECORD_EXTERN(PurchaseHistoryResult)
    };
    struct PromotionResult
    {
        std::vector<Varnholt::Model::Promotion> promotions;
        std::vector<Varnholt::Model::Promotion> userPromotions;
        VH_JSON_FRIEND_RECORD(PromotionResult, (promotions), (userPromotions))
        VH_JSON_FRIEND_RECORD_EXTERN(PromotionResult)
    };
    struct ProductAllResult
    {
        std::vector<Varnholt::Model::NewProduct> newProduct;
        std::vector<Varnholt::Model::Promotion> promotions;
        std::vector<Varnholt::Model::Promotion> userPromotions;
        std::vector<Varnholt::Model::PurchaseHistory> purchaseHistories;
        std::vector<Varnholt::Model::Character> ownCharacters;
        std::vector<Varnholt::Model::CharacterSkin> ownSkins;
        std::vector<std::string> productIds;
        std::optional<engine::json::Instant> tournamentStartDtm;
        VH_JSON_FRIEND_RECORD(ProductAllResult, (newProduct), (promotions), (userPromotions),
                              (purchaseHistories), (ownCharacters), (ownSkins), (productIds),
                              (tournamentStartDtm))
        VH_JSON_FRIEND_RECORD_EXTERN(ProductAllResult)
    };

    static constexpr ApiEndpoint<PurchaseResult> kPurchase{
        ApiMethod::GET, "/products/purchase/normal/{0}", 0, {}, ApiRepeat::Spending};
    static constexpr ApiEndpoint<PurchaseResult> kPurchasePromotion{
        ApiMethod::POST, "/products/purchase/promotion/{0}/{1}/{2}"};
    static constexpr ApiEndpoint<NewProductResult> kNewProducts{ApiMethod::GET, "/products/new"};
    static constexpr ApiEndpoint<PurchaseHistoryResult> kProductsHistory{ApiMethod::GET,
                                                                         "/products/purchase/history"};
    static constexpr ApiEndpoint<PromotionResult> kPromotionInfo{ApiMethod::GET, "/products/promotions"};
    static constexpr ApiEndpoint<ProductAllResult> kProductAll{ApiMethod::GET, "/products/all"};
    // The caller reads the answer's results as an untyped value.
    static constexpr ApiEndpoint<engine::json::Value> kCoupon{ApiMethod::GET, "/products/coupon/{0}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> purchase(std::string_view productId)
    {
        return kPurchase.Send({productId});
    }
    // A POST without a body.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    purchasePromotion(std::string_view productId, int32_t promotionType, int32_t promotionId)
    {
        return kPurchasePromotion.Send({productId, promotionType, promotionId});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> newProducts()
    {
        return kNewProducts.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> productsHistory()
    {
        return kProductsHistory.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> PromotionInfo()
    {
        return kPromotionInfo.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ProductAll()
    {
        return kProductAll.Send();
    }
    // The code as one path segment, whatever it holds (the settings page strips "-" and refuses an
    // empty code or one with "/" before it asks).
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> Coupon(std::string_view code)
    {
        return kCoupon.Send({code});
    }
};
