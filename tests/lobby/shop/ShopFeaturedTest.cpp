// The shop's featured tab: the banner strip (which packs, their order and sold-out looks, the
// cursors, swipes and the 5 s advance), the daily block's countdown, the new, special and sale
// blocks and when each is shown; and the stand-alone skin tile.
#include "data/tables/ProductRows.h"
#include "data/tables/SmallTables.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "lobby/offer/OfferFixture.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shop/QeBannerConfig.h"
#include "lobby/shop/QeUIL_Shop.h"
#include "lobby/shop/QeUIL_ShopBannerViewer.h"
#include "lobby/shop/QeUIL_ShopCategoryItem.h"
#include "lobby/shop/QeUIL_ShopItem.h"
#include "lobby/shop/QeUIL_ShopPart.h"
#include "lobby/shop/ShopComponents.h"
#include "lobby/shop/ShopHomeSkinObject.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/PurchaseHistory.h"
#include "model/TextRows.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUI_Dot.h"

#include <string>
#include <vector>

namespace
{

using namespace offertest;
using Varnholt::Model::Character;
using Varnholt::Model::CharacterGrade;
using Varnholt::Model::CharacterPurchaseType;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Varnholt::Model::NewProduct;
using Varnholt::Model::NewProductType;
using Varnholt::Model::PurchaseHistory;
using BannerType = QeUIL_ShopBannerViewer::QeE_BANNER_TYPE;

// The two packs shown without a promotion have orders 4 and 5, which fixes their places in the
// strip. Only the elephant has a Worth key, so a test can see the worth label come and go. There
// is no SkinPack group, so the strip needs only its normal kind of item.
constexpr std::string_view kBanners = R"(<BannerTypeData>
  <BEGINNERS_PACK Title="BeginnersPack" Worth="" Texture="T" LobbyTexture="L" SortOrder="4"/>
  <CHARACTER_PACK2 Title="CharacterPack2" Worth="" Texture="T" LobbyTexture="L" SortOrder="5"/>
  <LEAGUE_UP_ELEPHANT Title="ElephantPack" Worth="Worth_Elephant" Texture="T" LobbyTexture="L" SortOrder="12"/>
  <LEAGUE_UP_FOX Title="FoxPack" Worth="" Texture="T" LobbyTexture="L" SortOrder="13"/>
  <DAILY_PACK_A Title="DailyPack_A" Worth="" Texture="T" LobbyTexture="L" SortOrder="20"/>
  <DAILY_PACK_B Title="DailyPack_B" Worth="" Texture="T" LobbyTexture="L" SortOrder="21"/>
</BannerTypeData>)";

// Takes the fixture's product and replaces its goods with one unit of the given kind. The store id
// stays empty for products that are not sold through the store.
Product Offer(const std::string& id, PurchaseMethod method, float price, GoodsType type,
              const std::string& subType, const std::string& iap = {})
{
    Product product = MakeProduct(id, method, price, iap);
    product.goods = Goods(type, subType, 1);
    return product;
}

// Counts as purchased unless told otherwise; the trial case in the sold-out test is what needs the
// last argument.
Character Owned(int32_t cls, CharacterGrade grade,
                CharacterPurchaseType type = CharacterPurchaseType::PURCHASED)
{
    Character character;
    character.characterClass = cls;
    character.characterGrade = grade;
    character.characterPurchaseType = type;
    return character;
}

NewProduct Arrival(const std::string& id, NewProductType type, engine::UtcTime begin, engine::UtcTime end)
{
    NewProduct entry;
    entry.productId = id;
    entry.type = type;
    entry.beginDtm = begin;
    entry.endDtm = end;
    return entry;
}

// A promotion at 20 percent off, so a price of 1200 is shown as 960. MakePromotion takes only the
// end, so the begin is set afterwards; an empty end means the promotion has none.
Promotion Sale(const std::string& id, std::optional<engine::UtcTime> begin,
               std::optional<engine::UtcTime> end)
{
    Promotion promotion = MakePromotion(id, 20, end);
    promotion.beginDtm = begin;
    return promotion;
}

// Opens the real shop scene over a small catalogue. SetUp puts the tables and texts in place,
// Catalogue sets what is promoted, new, bought or owned, and OpenFeatured or OpenStrip then draws
// from that. A catalogue changed after opening shows only once the part is drawn again.
class ShopFeaturedTest : public OfferFixture
{
protected:
    void SetUp() override
    {
        OfferFixture::SetUp();
        // Both registrations come before any scene is opened, so that the components are known by
        // the time the shop's scene is built.
        RegisterLobbyShellComponents();
        RegisterShopComponents();
        // The cache is emptied before the test's own banner file is added, so the first lookup
        // reads that file and not entries left from elsewhere.
        QeBannerConfig::ResetForTests();
        auto banners = std::make_shared<engine::MemoryAssetSource>("shopBanners");
        banners->AddText("BannerTypeData.xml", std::string(kBanners));
        Resources().AddBundle(banners);
        auto table = std::make_shared<ProductDB>();
        table->products = {
            Offer("pack_beginner", PurchaseMethod::IAP, 4.99f, GoodsType::PACK, "PACK_BEGINNER",
                  "pack.beginner"),
            Offer("pack_char2", PurchaseMethod::GEM, 2000.0f, GoodsType::PACK, "PACK_CHARACTER2"),
            Offer("league_elephant", PurchaseMethod::GEM, 1200.0f, GoodsType::PACK, "PACK_ELEPHANT"),
            Offer("league_fox", PurchaseMethod::GEM, 900.0f, GoodsType::PACK, "PACK_FOX"),
            Offer("daily_a", PurchaseMethod::GEM, 50.0f, GoodsType::PACK, "PACK_DAILY_A"),
            Offer("daily_gold", PurchaseMethod::GEM, 5.0f, GoodsType::ASSET, "GOLD"),
            Offer("daily_em", PurchaseMethod::EXPERIMENT_MEMORY, 0.0f, GoodsType::ASSET, "EXPERIMENT_MEMORY"),
            Offer("daily_exp", PurchaseMethod::GEM, 10.0f, GoodsType::TICKET, "CHARACTER_EXP_25"),
            Offer("char_31", PurchaseMethod::GEM, 300.0f, GoodsType::CHARACTER, "31"),
            Offer("char_9", PurchaseMethod::GEM, 300.0f, GoodsType::CHARACTER, "9"),
            Offer("skin_102", PurchaseMethod::GEM, 200.0f, GoodsType::CHARACTER_SKIN, "102"),
        };
        // Gives pack_char2 its contents, joined by the type PACK_CHARACTER2. Classes 1 and 9 are
        // therefore the characters that have to be held for this pack to count as sold out.
        PackData pack;
        pack.type = "PACK_CHARACTER2";
        pack.goodsList = {Goods(GoodsType::CHARACTER, "1", 1), Goods(GoodsType::CHARACTER, "9", 1)};
        table->packs = {pack};
        GameDB::product = table;
        // The countdowns' rows: without them every remaining time reads alike.
        LoadTextRows({{"몇일남음", "{0}d"}, {"몇시간남음", "{0}h"}, {"몇분남음", "{0}m"}, {"몇초남음", "{0}s"}});
        LocalizationDB::SetLanguage(SupportLanguage::Korean);
    }
    void TearDown() override
    {
        QeBannerConfig::ResetForTests();
        OfferFixture::TearDown();
    }

    // Replaces the manager's lists in one call, so nothing from an earlier call in the same test
    // remains. The promotions keep the order in which they are written, and the sale block's
    // countdown depends on that order.
    static void Catalogue(std::vector<NewProduct> arrivals, std::vector<Promotion> promotions,
                          std::vector<std::string> bought = {}, std::vector<Character> owned = {})
    {
        std::vector<PurchaseHistory> histories;
        for (const std::string& id : bought)
        {
            PurchaseHistory history;
            history.productId = id;
            histories.push_back(history);
        }
        QeProductManager::Instance().UpdateAllProduct(std::move(arrivals), std::move(promotions), {},
                                                      std::move(histories), std::move(owned), {},
                                                      std::nullopt);
    }

    // Opens the shop on its featured tab and returns that part, or null with a failure recorded.
    // It uses EXPECT because GoogleTest's ASSERT macros work only in functions returning void;
    // callers therefore assert on the result before using it.
    QeUIL_ShopPart_Recommend* OpenFeatured()
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Recommend);
        // A step of no length lets the scene change take effect without moving the strip's 5 s
        // wait or any countdown.
        Step(0.0);
        QeUIL_Shop* shop = UI().p_shopUI();
        EXPECT_NE(shop, nullptr) << logs->Text();
        auto* part = shop != nullptr
                         ? dynamic_cast<QeUIL_ShopPart_Recommend*>(shop->Part(QeE_UI_PART::L_Shop_Recommend))
                         : nullptr;
        EXPECT_NE(part, nullptr);
        return part;
    }
    QeUIL_ShopBannerViewer* OpenStrip()
    {
        QeUIL_ShopPart_Recommend* part = OpenFeatured();
        QeUIL_ShopBannerViewer* strip = part != nullptr ? part->p_shopBannerViewer() : nullptr;
        EXPECT_NE(strip, nullptr) << logs->Text();
        return strip;
    }
    static std::vector<ProductName> Order(const QeUIL_ShopBannerViewer& strip)
    {
        std::vector<ProductName> names;
        for (const auto& info : strip.p_infoList())
            names.push_back(info.productName);
        return names;
    }
    // Needs a strip that has been drawn with at least one banner, since the index is used without
    // a check.
    static ProductName Current(const QeUIL_ShopBannerViewer& strip)
    {
        return strip.p_infoList()[static_cast<size_t>(strip.p_curBannerIdx())].productName;
    }
    static std::string PriceText(QeUIL_ShopBannerItem_Base* banner)
    {
        return banner != nullptr && banner->p_priceLabel() != nullptr ? banner->p_priceLabel()->Text()
                                                                      : "<none>";
    }
    // A block that was never made counts as not shown, just like a hidden one. Tests that must
    // tell the two apart compare the pointer with null as well.
    static bool Shown(QeUIL_ShopCategoryItem* block)
    {
        return block != nullptr && block->Owner()->ActiveSelf();
    }
};

TEST_F(ShopFeaturedTest, WithoutPromotionsTheStripShowsTheTwoFixedPacksInTheirSortOrderOnOneItem)
{
    Catalogue({}, {});
    QeUIL_ShopBannerViewer* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(Order(*strip),
              (std::vector<ProductName>{ProductName::BEGINNERS_PACK, ProductName::CHARACTER_PACK2}));
    ASSERT_NE(strip->BannerOf(BannerType::Normal), nullptr) << logs->Text();
    // BannerOf gives null for a kind without an item, so the unused kind can be checked directly.
    EXPECT_EQ(strip->BannerOf(BannerType::SkinPack), nullptr) << "only the kinds the list needs are made";
    EXPECT_TRUE(strip->BannerOf(BannerType::Normal)->Owner()->ActiveSelf());
    // The beginners' pack sells through the store: its price text, no currency icon.
    EXPECT_EQ(PriceText(strip->BannerOf(BannerType::Normal)), "$ pack.beginner");
    EXPECT_FALSE(strip->BannerOf(BannerType::Normal)->p_assetIconSprite()->Owner()->ActiveSelf());
    ASSERT_EQ(strip->p_dotList().size(), 2u);
    EXPECT_TRUE(strip->p_dotList()[0]->Owner()->FindDescendant("Sprite_Selected")->ActiveSelf());
    EXPECT_FALSE(strip->p_dotList()[1]->Owner()->FindDescendant("Sprite_Selected")->ActiveSelf());

    // From index 0 to 1. The price is then read from the same item as before, now redrawn for the
    // other pack.
    strip->OnClickRightCursor();
    EXPECT_EQ(Current(*strip), ProductName::CHARACTER_PACK2);
    EXPECT_EQ(PriceText(strip->BannerOf(BannerType::Normal)), "2000") << "one item serves both banners";
    EXPECT_TRUE(strip->p_dotList()[1]->Owner()->FindDescendant("Sprite_Selected")->ActiveSelf());
}

TEST_F(ShopFeaturedTest, TheLatestPromotionLeadsAndTheCursorsAndTheAdvanceWrapAround)
{
    // Two promoted league-up packs, the fox's begun later: it leads, the fixed packs come last.
    Catalogue({},
              {Sale("league_elephant", kNow - 48h, kNow + 48h), Sale("league_fox", kNow - 1h, std::nullopt)});
    QeUIL_ShopBannerViewer* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    // A promotion without an end is no pack promotion that runs: only the elephant is listed.
    ASSERT_EQ(Order(*strip),
              (std::vector<ProductName>{ProductName::LEAGUE_UP_ELEPHANT, ProductName::BEGINNERS_PACK,
                                        ProductName::CHARACTER_PACK2}));
    // The pointer is kept for the whole test, because each banner of the normal kind is drawn on
    // this one item.
    QeUIL_ShopBannerItem_Base* normal = strip->BannerOf(BannerType::Normal);
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->p_expiredTimeLabel()->Owner()->ActiveSelf())
        << "the elephant's promotion counts down";
    // 1200 less 20 percent is 960.
    EXPECT_EQ(PriceText(normal), "960") << "the sale price";
    auto* elephantLine = static_cast<QeUIL_ShopBannerItem_Normal*>(normal)->p_goodsDescLabelObj();
    ASSERT_NE(elephantLine, nullptr);
    EXPECT_TRUE(elephantLine->ActiveSelf());
    EXPECT_TRUE(normal->p_valueLabel()->Owner()->ActiveSelf()) << "the elephant has a worth text";

    // Left of the first banner is the last; 5 s on the last shows the first again.
    strip->OnClickLeftCursor();
    EXPECT_EQ(strip->p_curBannerIdx(), 2);
    EXPECT_FALSE(elephantLine->ActiveSelf());
    EXPECT_FALSE(normal->p_expiredTimeLabel()->Owner()->ActiveSelf()) << "a fixed pack has no countdown";
    EXPECT_FALSE(normal->p_valueLabel()->Owner()->ActiveSelf());
    // The two runs close in on the 5 s wait: at 4.9 s nothing has moved, and at 5.1 s the strip
    // has gone on from index 2 to 0.
    RunFor(4.9);
    EXPECT_EQ(strip->p_curBannerIdx(), 2);
    RunFor(0.2);
    EXPECT_EQ(strip->p_curBannerIdx(), 0);

    // A move 4 s after the last restarts the wait: the next advance comes 5 s later, not 1.
    RunFor(4.0);
    strip->OnClickRightCursor();
    EXPECT_EQ(strip->p_curBannerIdx(), 1);
    RunFor(4.5);
    EXPECT_EQ(strip->p_curBannerIdx(), 1);
    RunFor(0.6);
    EXPECT_EQ(strip->p_curBannerIdx(), 2);

    // Hidden, the strip stops advancing; the next draw starts again at the first banner.
    strip->Owner()->SetActive(false);
    // Longer than one full wait, so a strip still running while hidden would have moved from index
    // 2.
    RunFor(6.0);
    EXPECT_EQ(strip->p_curBannerIdx(), 2);
    // An empty std::any with the BANNER category is the valid way to draw the strip.
    strip->SetData(QeE_CATEGORY_TYPE::BANNER, std::any());
    EXPECT_EQ(strip->p_curBannerIdx(), 0);
}

TEST_F(ShopFeaturedTest, TheSecondCharacterPackIsSoldOutOnlyWhenEveryCharacterIsHeldAtFiveStars)
{
    struct Case
    {
        const char* what;
        std::vector<Character> owned;
        std::vector<std::string> bought;
        bool soldOut;
    };
    // The first four rows vary only what is held: both classes, a grade too low, a trial, and one
    // class absent. The last row holds no character at all, which shows that the purchase alone is
    // enough.
    const std::vector<Case> cases{
        {"both at five stars",
         {Owned(1, CharacterGrade::FIVE_STAR), Owned(9, CharacterGrade::FIVE_STAR)},
         {},
         true},
        {"one at four stars",
         {Owned(1, CharacterGrade::FIVE_STAR), Owned(9, CharacterGrade::FOUR_STAR)},
         {},
         false},
        {"one a trial",
         {Owned(1, CharacterGrade::FIVE_STAR),
          Owned(9, CharacterGrade::FIVE_STAR, CharacterPurchaseType::TRIAL)},
         {},
         false},
        {"one missing", {Owned(1, CharacterGrade::FIVE_STAR)}, {}, false},
        {"bought", {}, {"pack_char2"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each pass replaces the owned characters and the purchases, so no row can profit from the
        // one before it.
        Catalogue({}, {}, c.bought, c.owned);
        EXPECT_EQ(QeUIL_ShopBannerViewer::IsPurchased(ProductName::CHARACTER_PACK2), c.soldOut);
    }
    // The beginners' pack only by its purchase.
    Catalogue({}, {}, {}, {Owned(1, CharacterGrade::FIVE_STAR), Owned(9, CharacterGrade::FIVE_STAR)});
    EXPECT_FALSE(QeUIL_ShopBannerViewer::IsPurchased(ProductName::BEGINNERS_PACK));

    // Drawn sold out: "구매완료", the button greyed and no longer taking clicks.
    QeUIL_ShopBannerViewer* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    // The strip opens on the beginners' pack at index 0, and the character pack follows at 1. The
    // catalogue set just above still applies, so the pack is sold out by what is held.
    strip->OnClickRightCursor();
    ASSERT_EQ(Current(*strip), ProductName::CHARACTER_PACK2);
    QeUIL_ShopBannerItem_Base* normal = strip->BannerOf(BannerType::Normal);
    EXPECT_EQ(PriceText(normal), LocalizationDB::Dynamic("구매완료"));
    EXPECT_TRUE(normal->p_buttonBackgroundSprite()->IsGrey());
    EXPECT_FALSE(normal->p_buyBtnCollider()->Enabled());
    // Of two banners, the one right of index 1 is index 0 again. It is drawn on the same item, so
    // the grey button and the switched-off collider have to be undone by this draw.
    strip->OnClickRightCursor();
    EXPECT_TRUE(normal->p_buyBtnCollider()->Enabled()) << "a banner on sale takes clicks again";
    EXPECT_FALSE(normal->p_buttonBackgroundSprite()->IsGrey());
}

TEST_F(ShopFeaturedTest, ABoughtDailyPackReadsSoldOutTodayButKeepsWhateverColliderTheItemHad)
{
    // The daily pack bought, begun last; the second character pack sold out by its purchase.
    Catalogue({}, {Sale("daily_a", kNow - 1h, kNow + 5h)}, {"daily_a", "pack_char2"});
    QeUIL_ShopBannerViewer* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(Order(*strip), (std::vector<ProductName>{ProductName::DAILY_PACK_A, ProductName::BEGINNERS_PACK,
                                                       ProductName::CHARACTER_PACK2}));
    QeUIL_ShopBannerItem_Base* normal = strip->BannerOf(BannerType::Normal);
    ASSERT_NE(normal, nullptr);
    // First shown after nothing: its button still takes clicks, to answer with the sold-out box.
    EXPECT_EQ(PriceText(normal), LocalizationDB::Dynamic("SHOP_RECOMMEND_SOLDOUT_BTN_01"));
    EXPECT_TRUE(normal->p_buttonBackgroundSprite()->IsGrey());
    EXPECT_TRUE(normal->p_buyBtnCollider()->Enabled());
    EXPECT_FALSE(normal->p_assetIconSprite()->Owner()->ActiveSelf());
    // After the sold-out character pack switched it off, it stays off for the daily pack.
    strip->OnClickLeftCursor();
    ASSERT_EQ(Current(*strip), ProductName::CHARACTER_PACK2);
    EXPECT_FALSE(normal->p_buyBtnCollider()->Enabled());
    strip->OnClickRightCursor();
    ASSERT_EQ(Current(*strip), ProductName::DAILY_PACK_A);
    EXPECT_FALSE(normal->p_buyBtnCollider()->Enabled());
}

TEST_F(ShopFeaturedTest, MisuseOfTheStripIsLoggedAndChangesNothing)
{
    Catalogue({}, {});
    QeUIL_ShopBannerViewer* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    // Moves to index 1 first. A valid draw starts again at 0, so an index still at 1 shows that
    // the rejected call drew nothing.
    strip->OnClickRightCursor();
    // One pair has the wrong category with empty data, the other the right category with data that
    // is not empty; either is enough to be refused.
    for (const auto& [category, data] : std::vector<std::pair<QeE_CATEGORY_TYPE, std::any>>{
             {QeE_CATEGORY_TYPE::DAILY, std::any()}, {QeE_CATEGORY_TYPE::BANNER, std::any(1)}})
    {
        // Cleared for each pair, or the first pair's message would satisfy the check for the
        // second.
        logs->Clear();
        strip->SetData(category, data);
        EXPECT_TRUE(logs->Contains(
            "[QeUIL_ShopBannerViewer.SetData] Input categoryType is Not BANNER or data is Not Null"));
        EXPECT_EQ(strip->p_curBannerIdx(), 1);
    }
}

TEST_F(ShopFeaturedTest, TheBlocksShowWhatTheCatalogueHasAndHideOnceItIsGone)
{
    // Special products in their period, new ones all past theirs; a character promotion ending in
    // two days listed before one ending tomorrow; a skin promotion without an end.
    Catalogue({Arrival("daily_gold", NewProductType::SPECIAL, kNow - 24h, kNow + 24h),
               Arrival("char_31", NewProductType::NEW, kNow - 72h, kNow - 24h)},
              {Sale("char_31", kNow - 1h, kNow + 48h), Sale("char_9", kNow - 1h, kNow + 24h),
               Sale("skin_102", kNow - 1h, std::nullopt)});
    QeUIL_ShopPart_Recommend* part = OpenFeatured();
    ASSERT_NE(part, nullptr);

    QeUIL_ShopCategoryItem* daily = part->p_dailyProductCategory();
    ASSERT_NE(daily, nullptr) << logs->Text();
    EXPECT_TRUE(Shown(daily));
    EXPECT_EQ(daily->p_shopItemList().size(), 3u);
    EXPECT_EQ(daily->TitleLabel()->Text(), CategoryTypeExtension::GetCategoryName(QeE_CATEGORY_TYPE::DAILY));
    EXPECT_TRUE(daily->Timer()->ActiveSelf()) << "the daily block counts down to midnight in Korea";
    EXPECT_TRUE(daily->ExpiredTimeLabel()->IsCounting());

    EXPECT_TRUE(Shown(part->p_specialProductCategory()));
    EXPECT_EQ(part->p_newProductCategory(), nullptr) << "no new product in its period: no block made";
    QeUIL_ShopCategoryItem* characters = part->p_saleCharacterCategory();
    ASSERT_NE(characters, nullptr);
    EXPECT_EQ(characters->p_shopItemList().size(), 2u);
    ASSERT_TRUE(characters->Timer()->ActiveSelf());
    // The first promotion's end in the catalogue's order, not the earliest.
    QeUIL_ExpiredTimeLabel* countdown = characters->ExpiredTimeLabel();
    // The text has to be taken before the label is overwritten below. Writing 48 h gives the same
    // text and 24 h a different one, which shows whose end is counted without spelling out the
    // format. No time passes in between, so exactly 48 h are still left.
    const std::string shown = countdown->TimeLabel()->Text();
    countdown->SetTimeLabel(48h, false, false);
    EXPECT_EQ(countdown->TimeLabel()->Text(), shown);
    countdown->SetTimeLabel(24h, false, false);
    EXPECT_NE(countdown->TimeLabel()->Text(), shown);
    QeUIL_ShopCategoryItem* skins = part->p_saleSkinCategory();
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(Shown(skins));
    EXPECT_FALSE(skins->Timer()->ActiveSelf()) << "a promotion without an end shows no countdown";

    // The strip and the daily block lead, the others in the order they were first made.
    const std::vector<engine::SceneObject*> rows = part->p_uiTable()->Owner()->Children();
    // Five rows are expected at least: the strip, the daily block, the special products, the
    // characters and the skins. The assertion also guards the indexing that follows.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], part->p_shopBannerViewer()->Owner());
    EXPECT_EQ(rows[1], daily->Owner());

    // The skin promotion over and the special products gone: their blocks hide, the rest stays.
    Catalogue({}, {Sale("char_31", kNow - 1h, kNow + 48h)});
    part->SetData();
    EXPECT_FALSE(Shown(skins));
    EXPECT_FALSE(Shown(part->p_specialProductCategory()));
    EXPECT_TRUE(Shown(characters));
    // The three left are the strip, the daily block and the character sale.
    EXPECT_EQ(part->p_recommendCategoryList().size(), 3u);
}

TEST_F(ShopFeaturedTest, ClosingTheTabHidesEveryBlockAndStopsTheStrip)
{
    Catalogue({}, {Sale("char_31", kNow - 1h, kNow + 48h)});
    QeUIL_ShopPart_Recommend* part = OpenFeatured();
    ASSERT_NE(part, nullptr);
    // The strip, the daily block and the character sale. Checking the number first keeps the loop
    // below from passing on an empty list.
    ASSERT_EQ(part->p_recommendCategoryList().size(), 3u);
    // Changes the tab within the same scene. The part is still used afterwards, as closing hides
    // its blocks and does not destroy them.
    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item);
    Step(0.0);
    for (const auto& block : part->p_recommendCategoryList())
        EXPECT_FALSE(block->Owner()->ActiveSelf()) << block->Owner()->Name();
    // Read after the tab has closed, so 6 s without a change is more than one full wait of the
    // strip.
    const int shown = part->p_shopBannerViewer()->p_curBannerIdx();
    RunFor(6.0);
    EXPECT_EQ(part->p_shopBannerViewer()->p_curBannerIdx(), shown);
}

class ShopHomeSkinObjectTest : public OfferFixture
{
protected:
    // Builds a tile by hand instead of from a shop scene. The children carry the names the tile
    // works with, and all of them exist before the tile component is added at the very end.
    ShopHomeSkinObject* NewTile()
    {
        RegisterShopComponents();
        engine::SceneObject* root = UI().p_goUIRoot();
        engine::SceneObject* tile = engine::SceneObject::Create("Tile", root);
        tile->AddComponent<engine::ui::UIWidget>();
        auto add = [tile](const char* name) { return engine::SceneObject::Create(name, tile); };
        add("tex")->AddComponent<engine::ui::UITexture>();
        for (const char* name : {"pack_tex", "pack_tex2"})
        {
            engine::SceneObject* pack = add(name);
            pack->AddComponent<engine::ui::UITexture>();
            // Hidden at the start, so finding the pack textures active later shows that the fill
            // with two textures switched them on.
            pack->SetActive(false);
        }
        for (const char* name : {"objName", "price", "salePrice", "salePer"})
            add(name)->AddComponent<engine::ui::UILabel>();
        add("priceType")->AddComponent<engine::ui::UISprite>();
        add("saleMark")->SetActive(false);
        add("newMark");
        tile->AddComponent<engine::ui::UIButton>();
        // Starts at an x of 7, which is neither of the values the test expects later, -3 and 0, so
        // an x left untouched would be noticed.
        tile->FindDescendant("price")->SetLocalPosition({7.0f, 0.0f, 0.0f});
        return tile->AddComponent<ShopHomeSkinObject>();
    }
};

TEST_F(ShopHomeSkinObjectTest, ATileForSaleStrikesItsPriceAndAnOwnedOneReadsAlone)
{
    ShopHomeSkinObject* tile = NewTile();
    ASSERT_NE(tile, nullptr);
    // Init and the setters can be chained. The sale comes after Init because it works on the price
    // Init has written: "200" becomes the struck-through "[s]200[/s]".
    tile->Init(nullptr, "Festive Arden", "200", false)
        .setNewProduct(true)
        .setSaleProduct(true, 160, 20.7f, false);
    EXPECT_EQ(tile->p_objName()->Text(), "Festive Arden");
    EXPECT_EQ(tile->p_price()->Text(), "[s]200[/s]");
    EXPECT_EQ(tile->p_salePrice()->Text(), "160");
    EXPECT_EQ(tile->p_salePer()->Text(), "-20%") << "the percentage rounded down";
    EXPECT_EQ(tile->p_price()->Owner()->LocalPosition().y, -102.0f);
    EXPECT_EQ(tile->p_price()->Owner()->LocalPosition().x, -3.0f);
    EXPECT_EQ(tile->p_price()->GetPivot(), engine::ui::Pivot::Left);
    EXPECT_TRUE(tile->p_priceType()->Owner()->ActiveSelf());
    EXPECT_TRUE(tile->p_saleMark()->ActiveSelf());
    EXPECT_TRUE(tile->p_newMark()->ActiveSelf());

    // Filled again as owned: centred, no currency, the sale leaves the price alone.
    tile->Init(nullptr, nullptr, "Pack", "보유중", true).setSaleProduct(true, 160, 20.0f, true);
    EXPECT_EQ(tile->p_price()->Text(), "보유중");
    EXPECT_EQ(tile->p_salePrice()->Text(), "");
    EXPECT_EQ(tile->p_price()->Owner()->LocalPosition().y, -93.0f);
    EXPECT_EQ(tile->p_price()->Owner()->LocalPosition().x, 0.0f);
    EXPECT_EQ(tile->p_price()->GetPivot(), engine::ui::Pivot::Center);
    EXPECT_FALSE(tile->p_priceType()->Owner()->ActiveSelf());
    EXPECT_FALSE(tile->p_newMark()->ActiveSelf()) << "every fill hides the new mark";
    EXPECT_TRUE(tile->p_packTex()->Owner()->ActiveSelf());
    EXPECT_TRUE(tile->p_packTex2()->Owner()->ActiveSelf());
}

TEST_F(ShopHomeSkinObjectTest, ACallbackReplacesTheClicksBefore)
{
    ShopHomeSkinObject* tile = NewTile();
    ASSERT_NE(tile, nullptr);
    int first = 0;
    int second = 0;
    // The callbacks capture local counters by reference, which holds because the click is raised
    // before the test returns.
    tile->Init(nullptr, "A", "1", false).setCallback([&first] { ++first; });
    tile->setCallback([&second] { ++second; });
    ASSERT_NE(tile->p_button(), nullptr);
    // Raises the click directly on the button, with no pointer input or collider involved. Had the
    // second callback been added to the first, both counters would read 1.
    tile->p_button()->onClick.Raise();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

} // namespace
