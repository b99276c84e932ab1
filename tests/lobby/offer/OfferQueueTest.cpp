// The lobby's offer queue on its shipped templates: the order of the offers, moving on at a close,
// the back key, a countdown's end and a purchase, the end of the queue off the lobby screen, the
// pages' texts and prices, and the first-purchase page's day. The wall clock is a fake one that a
// test moves; the purchase goes to the test server's shop.
#include "lobby/offer/OfferFixture.h"

#include "data/tables/AttendanceEventDB.h"
#include "data/tables/CharacterDB.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_FirstInApp.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/Goods.h"
#include "model/TextRows.h"

namespace
{

using namespace offertest;

class OfferQueueTest : public OfferFixture
{
protected:
    // Reads the mark Open sets. at() throws for an offer that was never queued, so a wrong name
    // cannot pass as an unset mark.
    bool Flag(ProductName name)
    {
        return QePlayerInfo::Instance().p_needShowEventBannerPopup.at(static_cast<int32_t>(name));
    }
};

TEST_F(OfferQueueTest, OffersShowInSortOrderOneAtEachCloseAndTheBackKeyMovesOnToo)
{
    // The sort orders differ from the order handed to Open: fox 3, daily pack 2 and elephant 1
    // must come out as elephant, daily pack, fox.
    UseSortOrders({{ProductName::LEAGUE_UP_FOX, 3}, {ProductName::LEAGUE_UP_ELEPHANT, 1}, {ProductName::DAILY_PACK_C, 2}});
    QeUIL_Lobby_EventBannerPopupViewer* viewer =
        Open({ProductName::LEAGUE_UP_FOX, ProductName::DAILY_PACK_C, ProductName::LEAGUE_UP_ELEPHANT});
    ASSERT_NE(viewer, nullptr);

    EXPECT_EQ(Shown(viewer), ProductName::LEAGUE_UP_ELEPHANT);
    EXPECT_TRUE(IsPageShown(viewer, PopupType::PromotionPack));
    EXPECT_FALSE(IsPageShown(viewer, PopupType::DailyPack));
    // Shown since sign-in: not offered again; the others keep their mark until shown.
    EXPECT_FALSE(Flag(ProductName::LEAGUE_UP_ELEPHANT));
    EXPECT_TRUE(Flag(ProductName::LEAGUE_UP_FOX));

    // Between two offers the next one is up as soon as Close returns, so no Settle is needed here;
    // only the last close has a fade to wait for.
    viewer->Close();
    EXPECT_EQ(Shown(viewer), ProductName::DAILY_PACK_C);
    EXPECT_TRUE(IsPageShown(viewer, PopupType::DailyPack));
    EXPECT_FALSE(IsPageShown(viewer, PopupType::PromotionPack));

    // The back key goes through the popup manager and must be reported as handled, while having
    // the same effect as Close.
    ASSERT_TRUE(QeUIPopupManager::Instance().OnBack());
    EXPECT_EQ(Shown(viewer), ProductName::LEAGUE_UP_FOX);
    // The league-up page is reused for the second pack.
    EXPECT_EQ(Text(viewer->GetPopup(PopupType::PromotionPack), "Label_Title"), "name of LEAGUE_UP_FOX");
    EXPECT_FALSE(Flag(ProductName::LEAGUE_UP_FOX));

    // No offer is left after the fox, so this close ends the queue. After the fade the viewer must
    // have dropped its list and set its index back to 0, or the next Open would start in the wrong
    // place.
    viewer->Close();
    Settle();
    EXPECT_FALSE(viewer->Owner()->ActiveSelf());
    EXPECT_TRUE(viewer->p_infos().empty());
    EXPECT_EQ(viewer->p_curInfoIdx(), 0);
    EXPECT_FALSE(QeUIPopupManager::Instance().GetActivePopup());

    // Reopened, it starts again at the first offer.
    viewer = Open({ProductName::LEAGUE_UP_FOX});
    EXPECT_EQ(Shown(viewer), ProductName::LEAGUE_UP_FOX);
}

TEST_F(OfferQueueTest, AShopButtonEndsTheQueueAndTheUnshownOffersKeepTheirMark)
{
    // The daily pack sorts first, which leaves the fox waiting behind it when the shop button is
    // pressed.
    UseSortOrders({{ProductName::DAILY_PACK_C, 1}, {ProductName::LEAGUE_UP_FOX, 2}});
    QeUIL_Lobby_EventBannerPopupViewer* viewer = Open({ProductName::LEAGUE_UP_FOX, ProductName::DAILY_PACK_C});
    ASSERT_EQ(Shown(viewer), ProductName::DAILY_PACK_C);

    Click(viewer->GetPopup(PopupType::DailyPack)->Owner(), "Btn_Buy");
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Shop_Recommend);
    Settle();
    EXPECT_FALSE(viewer->Owner()->ActiveSelf()) << "the queue ends off the lobby screen";
    // The fox was queued but its turn never came, so its mark must survive for a later showing.
    EXPECT_TRUE(Flag(ProductName::LEAGUE_UP_FOX));
}

TEST_F(OfferQueueTest, TheLeagueUpPageShowsItsPackAndItsSalePrice)
{
    UseSortOrders({});
    struct Case
    {
        const char* name;
        ProductName pack;
        // No value means that no promotion is installed at all, while 0 installs one that takes
        // nothing off; both must show the full price.
        std::optional<int32_t> discount;
        std::string price;
        std::string desc;
        bool goodsLine;
    };
    const Case cases[] = {
        // Single precision: 9900 * 0.7 is 6929.99... in double precision.
        {"30 % off 9900", ProductName::LEAGUE_UP_FOX, 30, "6930", "EVENT_BANNER_DESC_01", false},
        {"a discount of 0", ProductName::LEAGUE_UP_FOX, 0, "9900", "EVENT_BANNER_DESC_01", false},
        {"no promotion", ProductName::LEAGUE_UP_ELEPHANT, std::nullopt, "12000",
         "Lobby_LUI/Shop_Banner_Desc/ElephantPack", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string id = QeProductConfig::GetProductId(c.pack);
        // Each round hands over its own promotion list, an empty one for the elephant pack.
        UsePromotions(c.discount ? std::vector<Promotion>{MakePromotion(id, *c.discount)} : std::vector<Promotion>{});
        QeUIL_Lobby_EventBannerPopupViewer* viewer = Open({c.pack});
        QeUIL_Lobby_EventBannerPopup_Base* page = viewer->GetPopup(PopupType::PromotionPack);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page, "Label_Price"), c.price);
        EXPECT_EQ(Text(page, "Label_Desc"), c.desc);
        EXPECT_EQ(Text(page, "Label_Value"), "worth of " + std::string(engine::Enum<ProductName>::Name(c.pack)));
        EXPECT_EQ(IsActive(page, "Label_GoodsDesc"), c.goodsLine);
        // The text is expected in all three cases, even where the line is inactive. Only the
        // IsActive check above tells the packs apart.
        EXPECT_EQ(Text(page, "Label_GoodsDesc"), "Lobby_LUI/Shop_Banner_Promotion_Add/ElephantPack");
        EXPECT_EQ(Text(page, "Btn_Buy/Label_Buy"), "EVENT_BANNER_BTN_01");
        // Without an end, no countdown.
        EXPECT_FALSE(IsActive(page, "Label_Date"));
        // The viewer is shared between the rounds, so the queue has to end and fade out before the
        // next Open.
        viewer->Close();
        Settle();
    }
}

TEST_F(OfferQueueTest, ThePromotionsEndWhileShownMovesTheQueueOn)
{
    UseSortOrders({{ProductName::LEAGUE_UP_FOX, 1}, {ProductName::LEAGUE_UP_ELEPHANT, 2}});
    // The end lies 90 seconds after the frozen now, so the steps of 89 and 1 seconds below land
    // just before it and exactly on it.
    UsePromotions({MakePromotion("league_fox", 30, kNow + 90s)});
    QeUIL_Lobby_EventBannerPopupViewer* viewer = Open({ProductName::LEAGUE_UP_FOX, ProductName::LEAGUE_UP_ELEPHANT});
    ASSERT_EQ(Shown(viewer), ProductName::LEAGUE_UP_FOX);
    EXPECT_TRUE(IsActive(viewer->GetPopup(PopupType::PromotionPack), "Label_Date"));

    // Moving the clock does not run the scene. The frames that follow give the countdown a chance
    // to read the new time.
    clock->Advance(89s);
    RunFrames(2);
    EXPECT_EQ(Shown(viewer), ProductName::LEAGUE_UP_FOX);
    // Now stands exactly at the promotion's end, and that instant already counts as over.
    clock->Advance(1s);
    RunFrames(2);
    EXPECT_EQ(Shown(viewer), ProductName::LEAGUE_UP_ELEPHANT);
    // The elephant pack has no promotion: its countdown is hidden, not left over from the fox.
    EXPECT_FALSE(IsActive(viewer->GetPopup(PopupType::PromotionPack), "Label_Date"));
}

TEST_F(OfferQueueTest, TheDailyPageShowsTheThreePricesAndEmptiesAMissingOne)
{
    UseSortOrders({});
    // One daily pack is queued, yet its page carries the prices of all three.
    QeUIL_Lobby_EventBannerPopupViewer* viewer = Open({ProductName::DAILY_PACK_C});
    QeUIL_Lobby_EventBannerPopup_Base* page = viewer->GetPopup(PopupType::DailyPack);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, "Desc_A/Label_Price"), "$ daily.a");
    // DAILY_PACK_B has a row in ProductData.xml but no product in the table, so its price is
    // emptied and the miss is logged. Its title must still be there.
    EXPECT_EQ(Text(page, "Desc_B/Label_Price"), "");
    EXPECT_EQ(Text(page, "Desc_C/Label_Price"), "$ daily.c");
    EXPECT_NE(logs->Text().find("[QeUIL_Lobby_EventBannerPopup_DailyPack.SetData] Not Product : DAILY_PACK_B"),
              std::string::npos);
    EXPECT_EQ(Text(page, "Desc_B/Label_Title"), "Lobby_LUI/Shop_Banner_Title/DailyPack_B");
    // This page does not use the banner entry's worth, which would read "worth of DAILY_PACK_C".
    EXPECT_EQ(Text(page, "Label_Value"), "가치");
}

TEST_F(OfferQueueTest, TheSkinPackPageShowsItsWholePriceAndLeadsToTheShop)
{
    UseSortOrders({});
    QeUIL_Lobby_EventBannerPopupViewer* viewer = Open({ProductName::ARDEN_ACTUATION_PACK_01});
    QeUIL_Lobby_EventBannerPopup_Base* page = viewer->GetPopup(PopupType::SkinPack);
    ASSERT_NE(page, nullptr);
    // The product costs 3000.6. The fraction is cut off; rounding would give 3001.
    EXPECT_EQ(Text(page, "Label_Price"), "3000");
    Click(page->Owner(), "Btn_Buy");
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Shop_Recommend);
    Settle();
    EXPECT_FALSE(viewer->Owner()->ActiveSelf());
}

TEST_F(OfferQueueTest, TheFirstPurchasePageWritesTheDayWheneverItIsHidden)
{
    // The fox comes first so that the first-purchase page exists but is hidden when the queue
    // opens.
    UseSortOrders({{ProductName::LEAGUE_UP_FOX, 1}, {ProductName::FIRST_IAP, 2}});
    // The first-purchase reward: characters 31, 33 and 34 with names, titles and gem prices.
    auto characters = std::make_shared<CharacterDB>();
    for (int32_t cls : {31, 33, 34})
    {
        CharacterClassData row;
        row.characterNum = cls;
        // Class 31 gets skin code 3101, which the text row below spells with five digits as 03101;
        // the title key pads the class to 031.
        row.defaultSkinCode = cls * 100 + 1;
        characters->characterClasses.push_back(row);
    }
    GameDB::character = characters;
    AttendanceEvent firstPurchase;
    firstPurchase.eventId = static_cast<int32_t>(Varnholt::Model::AttendanceEventRecord::EventID::FIRST_INAPP);
    // Rewards exist for 34 and 31 but not for 33, and they are listed in another order than the
    // page's slots, where 31 comes first, 33 second and 34 third.
    firstPurchase.rewards = {{1, Varnholt::Model::Goods(Varnholt::Model::GoodsType::CHARACTER, "34", 1)},
                             {2, Varnholt::Model::Goods(Varnholt::Model::GoodsType::CHARACTER, "31", 1)}};
    AttendanceEventDB::Model events;
    events.attendanceEvent.push_back(firstPurchase);
    GameDB::attendanceEvent = std::make_shared<const AttendanceEventDB>(std::move(events));
    Product character31 = MakeProduct("char_31", PurchaseMethod::GEM, 450.0f);
    character31.goods = Varnholt::Model::Goods(Varnholt::Model::GoodsType::CHARACTER, "31", 1);
    // This replaces SetUp's table, so league_fox is listed again for the page shown first.
    // Character 31 is the only one with a gem product.
    UseProducts({MakeProduct("league_fox", PurchaseMethod::GEM, 9900.0f), character31});

    // A local that has to live until the last label check, since the page looks its texts up only
    // while the queue runs.
    ScopedTextRows texts({{"Concept/Skin_Name/03101", "Ilse the Fox"}, {"Character/Title/031", "Quick of paw"},
                          {"무료", "Free"}});
    ASSERT_EQ(QeUserConfig::Instance().GetLatestShownFirstIAPEventDay(), 0);
    QeUIL_Lobby_EventBannerPopupViewer* viewer = Open({ProductName::FIRST_IAP, ProductName::LEAGUE_UP_FOX});
    ASSERT_EQ(Shown(viewer), ProductName::LEAGUE_UP_FOX);
    // Made hidden behind the fox page, it has written the day already.
    EXPECT_EQ(QeUserConfig::Instance().GetLatestShownFirstIAPEventDay(), 15);

    // Moves the day from 15 to 16, so a write made while the page is shown can be told from the
    // earlier one.
    clock->SetUtcNow(kNow + 24h);
    viewer->Close();
    ASSERT_EQ(Shown(viewer), ProductName::FIRST_IAP);
    QeUIL_Lobby_EventBannerPopup_Base* page = viewer->GetPopup(PopupType::FirstInApp);
    EXPECT_EQ(Text(page, "CharacterInfo_01/Label_Name"), "Ilse the Fox");
    EXPECT_EQ(Text(page, "CharacterInfo_01/Label_CharacterTitle"), "Quick of paw");
    EXPECT_EQ(Text(page, "CharacterInfo_01/Label_Gem"), "450");
    EXPECT_EQ(Text(page, "CharacterInfo_01/Label_Free"), "Free");
    EXPECT_EQ(Text(page, "CharacterInfo_02/Label_Name"), "") << "no reward of class 33";
    EXPECT_EQ(Text(page, "CharacterInfo_03/Label_Gem"), "") << "class 34 has no gem product";
    // The page has been up since the day changed, yet the stored day is still the old one.
    EXPECT_EQ(QeUserConfig::Instance().GetLatestShownFirstIAPEventDay(), 15) << "not while shown";

    // Closing the last offer hides the page, and being hidden is what writes the new day.
    viewer->Close();
    Settle();
    EXPECT_EQ(QeUserConfig::Instance().GetLatestShownFirstIAPEventDay(), 16) << "the queue's close hides it";
}

TEST_F(OfferQueueTest, BuyingTheLeagueUpPackChargesThePromotionAndMovesOn)
{
    UseSortOrders({{ProductName::LEAGUE_UP_FOX, 1}, {ProductName::LEAGUE_UP_ELEPHANT, 2}});
    UsePromotions({MakePromotion("league_fox", 30, kNow + 1h)});
    // The shop keeps the full price of 9900 and its own 30 percent promotion. Product id, type 2
    // and number 7 match what MakePromotion gives the client, and 9900 less 30 percent is the 6930
    // expected below.
    Shop({{"balance", {{"GEM", 10000}}},
          {"purchases", {{"league_fox", {{"method", "GEM"}, {"price", 9900}, {"provideResult", {{"gs", {{"c", "1-GEM"}, {"a", 10}}}}}}}}},
          {"promotions", json::array({{{"pid", "league_fox"}, {"pt", 2}, {"pmd", 7}, {"dpc", 30}}})}});
    QeUIL_Lobby_EventBannerPopupViewer* viewer = Open({ProductName::LEAGUE_UP_FOX, ProductName::LEAGUE_UP_ELEPHANT});
    ASSERT_EQ(Shown(viewer), ProductName::LEAGUE_UP_FOX);
    // Records which offer was current at each refresh. Index 1 shows that the queue had already
    // moved on to the elephant pack, and a single entry shows that the refresh came only once.
    std::vector<int> refreshedAt;
    // The callback refers to refreshedAt and viewer, so the subscription is declared after both
    // and is destroyed before them.
    engine::Subscription refresh =
        QePurchaseManager::Instance().AddOnRefresh([&] { refreshedAt.push_back(viewer->p_curInfoIdx()); });

    Click(viewer->GetPopup(PopupType::PromotionPack)->Owner(), "Btn_Buy");
    ASSERT_TRUE(AwaitAnswer()) << logs->Text();
    // 10000 less 6930 is 3070; the 10 in the shop's provideResult is not added on top.
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->gem, 10000 - 6930) << "the balance comes from the headers";
    // The box may come up some frames after the loading overlay has gone, so it is waited for
    // separately.
    ASSERT_TRUE(PumpUntil([] { return BoxShown(); }));
    EXPECT_EQ(BoxText(), "상품 구매 성공\n");
    EXPECT_EQ(Shown(viewer), ProductName::LEAGUE_UP_FOX) << "the page waits for the box";
    // Confirming the box is what lets the page finish and the queue move on.
    BoxOK();
    EXPECT_EQ(Shown(viewer), ProductName::LEAGUE_UP_ELEPHANT);
    EXPECT_EQ(refreshedAt, std::vector<int>{1}) << "onRefresh after the page's callback";
    // Checks the server's side as well: exactly one purchase, made by the promotion route at the
    // reduced price.
    const json bought = ShopState().at("bought");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].at("route"), "promotion");
    EXPECT_EQ(bought[0].at("price"), 6930);
}

TEST_F(OfferQueueTest, DataOtherThanAnOfferListIsIgnored)
{
    // The viewer is fetched directly because Open can only pass a proper list.
    QeUIL_Lobby_EventBannerPopupViewer* viewer = QeUIPopupManager::Instance().p_eventBannerViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->SetData(std::string("no list"));
    Step(0.0);
    EXPECT_TRUE(viewer->p_infos().empty());
    EXPECT_NE(logs->Text().find("the data is no list of offers"), std::string::npos);
    // Even with nothing queued, Close must still take the viewer down.
    viewer->Close();
    Settle();
    EXPECT_FALSE(viewer->Owner()->ActiveSelf());
}

} // namespace
