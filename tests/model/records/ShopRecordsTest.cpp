/*
 * Follows the shop records from the wire to the screen: products, promotions and packs go through
 * JSON and back, then sale prices, periods, popup styles, icons and texts are worked out from
 * them. Rules that depend on time read the fake wall clock, so a test sets the clock before it
 * asks. Texts come from rows that a test holds in scope while it runs. The price of a store
 * product comes from a shared IStorePrice, which the test that installs one also takes away again.
 */
#include "data/lookups/ProductLookups.h"
#include "data/lookups/PurchaseMethodLookups.h"
#include "engine/json/RecordRead.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/BonusRewardEvent.h"
#include "model/records/IStorePrice.h"
#include "model/records/Product.h"
#include "model/records/PurchaseMethod.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace Varnholt::Model;

namespace
{

// One fixed instant; begin and end times in the period tests are offsets from it, so the results
// do not depend on the day the tests run.
constexpr int64_t kNowMs = 1718000000000;
const engine::json::Instant kNow = engine::json::FromEpochMilliseconds(kNowMs);

// Sets just the id, the method and the price. iapProductId stays unset, so a test about store
// prices has to fill it in itself.
Product MakeProduct(std::string id, PurchaseMethod method, float price)
{
    Product product;
    product.productId = std::move(id);
    product.purchaseMethod = method;
    product.price = price;
    return product;
}

TEST(ShopRecords, RoundTripEveryKey)
{
    ExpectRoundTrip<Product>(R"({"pid": "gem_250", "iap": "store.gem.250", "pm": 1, "pri": 4.99, "scp": 30,
      "gs": {"c": "1-GEM", "a": 250, "goodsType": 1, "subType": "GEM"}})");
    ExpectRoundTrip<Promotion>(
        R"({"pt": 2, "pmd": 71, "pid": "gem_250", "dpc": 15, "bgd": 1717000000000, "edt": 1719000000000})");
    // The same record without dates: null has to come back as null and not turn into a number.
    ExpectRoundTrip<Promotion>(
        R"({"pt": 0, "pmd": 0, "pid": "gem_250", "dpc": 0, "bgd": null, "edt": null})");
    ExpectRoundTrip<NewProduct>(R"({"pid": "skin_102", "ty": 3, "lt": 2, "cdt": 1716000000000,
      "bdt": 1717000000000, "edt": 1719000000000})");
    ExpectRoundTrip<RouletteReward>(R"({"amt": 3, "rrt": 7, "ctc": 12})");
    // A pack: the pack goods with its contents nested, each with the members it carries.
    ExpectRoundTrip<ProvideResult>(R"({
      "gs": {"c": "14-PACK_BEGINNER", "a": 1, "goodsType": 14, "subType": "PACK_BEGINNER"},
      "rgs": {"c": "4-102", "a": 1, "goodsType": 4, "subType": "102", "rgg": {"grd": "S", "crd": 50},
              "slm": true, "rfg": 30},
      "cha": null,
      "cs": {"unm": 5000000001, "cls": 1, "ckt": 102, "own": true, "live": false, "ps": 101, "setp": 0,
             "edtm": null},
      "igs": {"c": "20-VOICE_ARDEN_02", "a": 1, "goodsType": 20, "subType": "VOICE_ARDEN_02", "n": 88,
              "un": 5000000001, "ia": false, "ed": null},
      "prt": [{"gs": {"c": "1-GOLD", "a": 10000, "goodsType": 1, "subType": "GOLD"}, "rgs": null, "cha": null,
               "cs": null, "igs": null, "prt": [], "rrt": [], "rdp": false, "cbr": 0}],
      "rrt": [],
      "rdp": true,
      "cbr": 0.5})");
}

TEST(ShopRecords, AProvideResultWithoutMembersHasNone)
{
    // goods is given as null, while character and rouletteGoods have no key at all; both ways
    // leave the member empty. A null list reads as an empty one, so results can be looped over
    // without a test.
    auto result = engine::json::ReadText<ProvideResult>(R"({"gs": null, "prt": null})");
    ASSERT_TRUE(result.HasValue()) << result.ErrorMessage();
    EXPECT_FALSE(result.Value().goods);
    EXPECT_FALSE(result.Value().character);
    EXPECT_FALSE(result.Value().rouletteGoods);
    EXPECT_TRUE(result.Value().results.empty());
    // An error in a nested result fails the whole read: rdp does not take a text.
    EXPECT_TRUE(engine::json::ReadText<ProvideResult>(R"({"prt": [{"rdp": "yes"}]})").IsError());
}

TEST(Promotion, SalePriceInSinglePrecision)
{
    // The sale price is the price times (100 - discount) percent with the fraction dropped: 999 at
    // 10% is 899.1 and gives 899, 4.99 at 50% is 2.495 and gives 2. A negative discount counts as
    // none: 99.9 at -5% gives 99, where a surcharge would give 104.
    const struct
    {
        float price;
        int32_t discount;
        int32_t sale;
    } cases[] = {
        {1000.0f, 15, 850},
        {999.0f, 10, 899},
        {1000.0f, 0, 1000},
        {1000.0f, 100, 0},
        // Below 1 the price is cut toward zero. 30 at 30% is 21 in single precision (a double
        // product gives 20.99999... and so 20).
        {99.9f, 0, 99},
        {99.9f, -5, 99},
        {30.0f, 30, 21},
        {4.99f, 50, 2},
        // A price beyond int saturates instead of overflowing.
        {3.0e10f, 0, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases)
    {
        const Product product = MakeProduct("p", PurchaseMethod::GEM, c.price);
        // Building the promotion from the product copies its id, which getSalePrice needs in order
        // to accept that product.
        Promotion promotion(product);
        promotion.discountPercent = c.discount;
        EXPECT_EQ(promotion.getSalePrice(product), c.sale) << c.price << " at " << c.discount << "%";
    }
}

TEST(Promotion, AnotherProductOrNoneIsTheCallersError)
{
    const Product product = MakeProduct("gem_250", PurchaseMethod::GEM, 100.0f);
    Promotion promotion;
    promotion.productId = "GEM_250";
    promotion.discountPercent = 10;
    EXPECT_THROW((void)promotion.getSalePrice(product), std::invalid_argument)
        << "ids compare case-sensitively";
    // A null product is reported with the same exception as a foreign one.
    EXPECT_THROW((void)promotion.getSalePrice(nullptr), std::invalid_argument);
}

TEST(Promotion, BuiltFromAProductAndItsTimes)
{
    engine::ScopedFakeServices services;
    // The clock is set first because a promotion without an end date answers the current time as
    // its end.
    services.WallClock().SetUtcNow(kNow);
    const Promotion promotion(MakeProduct("gold_5600", PurchaseMethod::GEM, 300.0f));
    EXPECT_EQ(promotion.productId, "gold_5600");
    EXPECT_EQ(promotion.promotionId, 0);
    EXPECT_EQ(promotion.discountPercent, 0);
    // Without dates the begin is the earliest instant there is and the end is the present, so an
    // undated promotion has begun and has no time left.
    EXPECT_EQ(promotion.GetBeginTime(), engine::json::Instant::min());
    EXPECT_EQ(promotion.GetEndTime(), kNow);

    // Dates that are set come back unchanged, and the clock plays no part.
    Promotion dated = promotion;
    dated.beginDtm = kNow - 24h;
    dated.endDtm = kNow + 24h;
    EXPECT_EQ(dated.GetBeginTime(), kNow - 24h);
    EXPECT_EQ(dated.GetEndTime(), kNow + 24h);
}

TEST(NewProduct, PeriodEdgesAndMissingDates)
{
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    NewProduct badge;
    // The period includes its begin and excludes its end: the badge is valid at kNow and already
    // expired at kNow + 1h.
    badge.beginDtm = kNow;
    badge.endDtm = kNow + 1h;

    services.WallClock().SetUtcNow(kNow);
    EXPECT_TRUE(badge.IsWithinPeriod()) << "at the very begin";
    EXPECT_TRUE(badge.IsBegin());
    EXPECT_FALSE(badge.IsExpired());
    EXPECT_EQ(badge.remainTime(), std::chrono::system_clock::duration(1h));

    // Wire times count in milliseconds, so this is the nearest earlier time that a message could
    // name.
    services.WallClock().SetUtcNow(kNow - 1ms);
    EXPECT_FALSE(badge.IsWithinPeriod());
    EXPECT_FALSE(badge.IsBegin());

    services.WallClock().SetUtcNow(kNow + 1h);
    EXPECT_FALSE(badge.IsWithinPeriod()) << "at the very end";
    EXPECT_TRUE(badge.IsExpired());
    // Dated records pass every check above without a log line. The count has to be taken here,
    // before the undated records below start logging.
    EXPECT_EQ(logs->Count(), 0u);

    // A missing end counts as expired and a missing begin as not begun, each with its own log
    // line.
    const NewProduct undated;
    EXPECT_TRUE(undated.IsExpired());
    EXPECT_TRUE(logs->Contains("expired time is null"));
    EXPECT_FALSE(undated.IsBegin());
    EXPECT_TRUE(logs->Contains("begin time is null"));
    // The smallest duration stands for "no end date". Test for it before doing arithmetic:
    // negating it, for example, overflows.
    EXPECT_EQ(undated.remainTime(), std::chrono::system_clock::duration::min());
    NewProduct openEnded;
    openEnded.beginDtm = kNow;
    // A begin alone is not enough: with no end the product is outside its period even at the very
    // begin.
    EXPECT_FALSE(openEnded.IsWithinPeriod());
    EXPECT_TRUE(logs->Contains("time is null"));
}

// A store that knows one product.
class ScriptedStore final : public IStorePrice
{
public:
    // Matches on the store's id, not on productId, and answers an empty text for other products.
    // The comma and the euro sign show later that the store's text is passed on as it is and not
    // built from 4.99.
    std::string GetLocalizedPrice(const Product& product) const override
    {
        return product.iapProductId == "store.gem.250" ? "4,99 €" : std::string();
    }
};

TEST(PurcharseMethodExtension, PopupStylesCountFormatsAndShopCells)
{
    engine::ScopedFakeServices services;
    // The placeholder stays in the translated rows because GetCountName answers the format itself;
    // the number is put in elsewhere.
    ScopedTextRows texts{{{"{0}개", "{0} pcs"}, {"{0}점", "{0} pts"}, {"구매불가", "Not for sale"}}};

    const struct
    {
        PurchaseMethod method;
        PopupButtonStyle style;
        const char* count;
    } methods[] = {
        {PurchaseMethod::NONE, PopupButtonStyle::POSITIVE_SMALL, "{0}"},
        {PurchaseMethod::IAP, PopupButtonStyle::BUY_GEM_BUTTON, "{0}"},
        {PurchaseMethod::GOLD, PopupButtonStyle::BUY_GOLD_BUTTON, "{0} pcs"},
        {PurchaseMethod::GEM, PopupButtonStyle::BUY_GEM_BUTTON, "{0} pcs"},
        {PurchaseMethod::GORRINPOINT, PopupButtonStyle::BUY_GEM_BUTTON, "{0} pts"},
        {PurchaseMethod::TOURNAMENT_POINT, PopupButtonStyle::BUY_GEM_BUTTON, "{0}"},
        {static_cast<PurchaseMethod>(5), PopupButtonStyle::BUY_GEM_BUTTON, "{0}"},
    };
    // The number 5 gets the gem button and the bare {0}, the same pair as TOURNAMENT_POINT. In
    // this table only NONE and GOLD have a button of another style.
    for (const auto& m : methods)
    {
        EXPECT_EQ(PurcharseMethodExtension::GetPopupStyle(m.method), m.style) << static_cast<int>(m.method);
        EXPECT_EQ(PurcharseMethodLookups::GetCountName(m.method), m.count) << static_cast<int>(m.method);
    }

    using PurcharseMethodLookups::GetShopItemData;
    // Prices are printed without needless decimals, grouping or exponent: 300.0 gives 300, 2.5
    // stays 2.5 and 1234567 stays in plain digits.
    const auto points =
        GetShopItemData(PurchaseMethod::GORRINPOINT, MakeProduct("p", PurchaseMethod::GORRINPOINT, 300.0f));
    EXPECT_EQ(points.priceText, "300");
    EXPECT_EQ(points.iconSprite, "Common_Icon_GorrinPoint");
    EXPECT_FALSE(points.flag);
    // The method passed in and the product's own differ here; the price text is still the
    // product's price.
    EXPECT_EQ(GetShopItemData(PurchaseMethod::EXPERIMENT_MEMORY, MakeProduct("p", PurchaseMethod::GEM, 2.5f))
                  .priceText,
              "2.5");
    EXPECT_EQ(
        GetShopItemData(PurchaseMethod::GOLD, MakeProduct("p", PurchaseMethod::GOLD, 1234567.0f)).priceText,
        "1234567");
    // A credit price is not shown: the text says that the product is not for sale, and there is no
    // icon.
    const auto credit =
        GetShopItemData(PurchaseMethod::CREDIT, MakeProduct("p", PurchaseMethod::CREDIT, 10.0f));
    EXPECT_EQ(credit.priceText, "Not for sale");
    EXPECT_EQ(credit.iconSprite, "");

    // For IAP the text comes from the installed store alone. With none installed it is empty, and
    // the product's own 4.99 is not used in its place.
    Product iap = MakeProduct("gem_250", PurchaseMethod::IAP, 4.99f);
    iap.iapProductId = "store.gem.250";
    EXPECT_EQ(GetShopItemData(PurchaseMethod::IAP, iap).priceText, "") << "no store installed";
    IStorePrice::Install(std::make_shared<ScriptedStore>());
    const auto priced = GetShopItemData(PurchaseMethod::IAP, iap);
    EXPECT_EQ(priced.priceText, "4,99 €");
    EXPECT_EQ(priced.iconSprite, "");
    // The installed store outlives the test, so it is removed here. Otherwise the "no store
    // installed" check would fail when the tests are repeated in one process.
    IStorePrice::Install(nullptr);
}

TEST(ShopExtensions, DrawRewardsStartOptionsAndEventIcons)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts{{{"금화 {0}개", "{0} gold"},
                          {"보급상자 3종 각 {0}개씩", "{0} of each box"},
                          {"Lobby_LUI/Shop/Icebox_Desc", "Keeps food fresh"},
                          {"Lobby_RUI/Dual/Ready_Title", "Ready"}}};
    EXPECT_EQ(RouletteRewardExtension::GetSpriteName(RouletteRewardType::ICE_BOX),
              "Lobby_StartOpt_Icon_item");
    EXPECT_EQ(RouletteRewardExtension::GetSpriteName(RouletteRewardType::CHARACTER),
              "Lobby_Shop_Characterpack_Icon");
    // A number without a reward type gives an empty name, not an error.
    EXPECT_EQ(RouletteRewardExtension::GetSpriteName(static_cast<RouletteRewardType>(9)), "");
    EXPECT_EQ(RouletteRewardLookups::StringFormatProductName(RouletteRewardType::NONE), "{0} of each box");
    EXPECT_EQ(RouletteRewardLookups::StringFormatProductName(RouletteRewardType::GOLD), "{0} gold");
    // CHARACTER has a sprite but no text format, so code that fills in the amount must expect an
    // empty format.
    EXPECT_EQ(RouletteRewardLookups::StringFormatProductName(RouletteRewardType::CHARACTER), "");

    EXPECT_EQ(ReadyItemTypeExtension::GetSpriteName(ReadyItemType::LIGHT_LUNCH_BOX),
              "Lobby_Shop_StartOpt_Icon__Lunch");
    // NONE is a real choice with its own icon and description; only the unknown 5 gives empty
    // texts.
    EXPECT_EQ(ReadyItemTypeExtension::GetSpriteName(ReadyItemType::NONE), "Lobby_StartOpt_Icon_item");
    EXPECT_EQ(ReadyItemTypeExtension::GetSpriteName(static_cast<ReadyItemType>(5)), "");
    EXPECT_EQ(ReadyItemTypeLookups::GetDesc(ReadyItemType::ICE_BOX), "Keeps food fresh");
    EXPECT_EQ(ReadyItemTypeLookups::GetDesc(ReadyItemType::NONE), "Ready");
    EXPECT_EQ(ReadyItemTypeLookups::GetDesc(static_cast<ReadyItemType>(5)), "");

    using BounusRewardEventExtension::GetIconName;
    // A quest target settles the icon before the type is looked at, so GOLD on a daily quest shows
    // the quest icon. For other targets the type decides, and NONE gives no icon.
    EXPECT_EQ(GetIconName(BonusRewardEventType::GOLD, BonusRewardEventTarget::DAILY_QUEST),
              "Lobby_Icon_Quest");
    EXPECT_EQ(GetIconName(BonusRewardEventType::NONE, BonusRewardEventTarget::ALL_QUEST), "Lobby_Icon_Quest");
    EXPECT_EQ(GetIconName(BonusRewardEventType::GORRINPOINT, BonusRewardEventTarget::RANK),
              "Lobby_Icon_EventGRP");
    EXPECT_EQ(GetIconName(BonusRewardEventType::NONE, BonusRewardEventTarget::ALL), "");
    // ALL is not a quest target, unlike ALL_QUEST; that is why NONE with ALL has no icon above.
    EXPECT_FALSE(BounusRewardEventExtension::IsQuest(BonusRewardEventTarget::ALL));
}

} // namespace
