// The purchase manager against the test server's shop: the price and endpoint it picks, the
// currency check and its boxes, the application of the answer (today's history, the researcher
// title, the inventory), the presentation (the purchase box, the hand-over to the caller, the equip
// question), onRefresh's place, the busy guard, errors, and the real-money road to the store.
#include "lobby/offer/OfferFixture.h"

#include "model/state/QeInvenManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace offertest;
using Varnholt::Model::GoodsType;

// Scripts the lobby's answers and counts the currency refreshes.
class LobbyProbe final : public QePurchaseManager::ILobby
{
public:
    // Returned whatever argument the manager passes. False lets purchases through, so only the
    // busy guard test changes it.
    bool waiting = false;
    int refreshes = 0;
    bool IsMatchingWaiting(bool) const override { return waiting; }
    void GoodsListRefresh() override { ++refreshes; }
};

// A store that records what it was asked to sell and answers as scripted.
class RecordingStore final : public IStorePurchase
{
public:
    // Product ids in the order of the requests, one entry for each time the manager reached the
    // store.
    std::vector<std::string> asked;
    // Read at the moment of the sale, so a test rewrites it between two purchases. Fields it does
    // not touch keep their former values.
    Answer answer;
    void Purchase(const Product& product, Callback callback) override
    {
        asked.push_back(product.productId);
        // The answer comes inside Purchase and not a frame later, which is why the store test
        // checks its results right after Buy without waiting.
        callback(answer);
    }
};

// Joins the offer fixture with a scripted lobby and a listener on onRefresh. The listener and the
// purchase callback write into the same list, so a comparison with that list checks the order of
// the two as well as their number.
class PurchaseManagerTest : public OfferFixture
{
protected:
    void SetUp() override
    {
        OfferFixture::SetUp();
        // A new probe for each test: no waiting match and a refresh count of 0 to begin with.
        lobby = std::make_shared<LobbyProbe>();
        QePurchaseManager::InstallLobby(lobby);
        // The handler captures this fixture, so it must not be called once the fixture is gone.
        refresh = Manager().AddOnRefresh([this] { calls.push_back("refresh"); });
    }

    static QePurchaseManager& Manager() { return QePurchaseManager::Instance(); }
    // Buys as a lobby button does, recording the callback among the calls.
    void Buy(const Product& product, bool withCallback = true)
    {
        // Stays empty without withCallback: the manager then sees a caller to whom it can hand
        // nothing over.
        QePurchaseManager::PurchaseCallback callback;
        if (withCallback)
            callback = [this](const QePurchaseManager::PurchaseResultPtr& result)
            {
                // A null result leaves a different word in the list, so the exact comparisons in
                // the tests fail on it.
                calls.push_back(result ? "callback" : "callback without result");
            };
        // The tests mostly pass a temporary product, which is gone when Buy's full expression
        // ends, while the server's answer comes frames later. Whatever the manager needs for the
        // answer has to be copied before Purchase returns.
        Manager().Purchase(&product, std::move(callback), true);
    }
    // The purchase requests the server received.
    static std::vector<std::string> PurchasePaths()
    {
        std::vector<std::string> paths = Paths();
        // Both the shop's and the tournament's endpoints contain the word; a catalogue request
        // such as GET /api/products/all does not and drops out.
        std::erase_if(paths, [](const std::string& p) { return p.find("purchase") == std::string::npos; });
        return paths;
    }
    // Waits for the answer and the frame after it.
    void Answered()
    {
        // A failed ASSERT leaves only this helper. The test itself goes on, so a missing answer
        // can bring further failures after this one.
        ASSERT_TRUE(AwaitAnswer()) << logs->Text();
        RunFrames(2);
    }

    std::shared_ptr<LobbyProbe> lobby;
    // Holds "callback" and "refresh" in the order they happened. A test with several purchases
    // clears it between them.
    std::vector<std::string> calls;
    engine::Subscription refresh;
};

TEST_F(PurchaseManagerTest, ThePriceAndTheEndpointFollowThePromotionAndTheCurrency)
{
    struct Case
    {
        const char* name;
        Product product;
        // No value means no promotion at all. A value of 0 is a promotion that takes nothing off,
        // and it still selects the promotion endpoint.
        std::optional<int32_t> discount;
        // The balance for the case. For the gold products it equals the expected price, so a price
        // even one higher would be refused and no request would go out.
        int32_t gold;
        std::string path;
    };
    // The product at 1000.4 is bought with 1000 gold, so the fraction must be gone before the
    // price is compared with the balance. The last two cases differ only in the promotion: it
    // takes the tournament product away from the tournament endpoint.
    const Case cases[] = {
        // 15 % off 1000 costs 850: a balance of exactly 850 passes the check.
        {"15 % off", MakeProduct("gold_pack", PurchaseMethod::GOLD, 1000.0f), 15, 850,
         "POST /api/products/purchase/promotion/gold_pack/2/7"},
        {"a discount of 0 keeps the price", MakeProduct("gold_pack", PurchaseMethod::GOLD, 1000.0f), 0, 1000,
         "POST /api/products/purchase/promotion/gold_pack/2/7"},
        {"no promotion", MakeProduct("gold_pack", PurchaseMethod::GOLD, 1000.4f), std::nullopt, 1000,
         "GET /api/products/purchase/normal/gold_pack"},
        {"NONE is not checked", MakeProduct("free_pack", PurchaseMethod::NONE, 500.0f), std::nullopt, 0,
         "GET /api/products/purchase/normal/free_pack"},
        {"the tournament shop", MakeProduct("tour_box", PurchaseMethod::TOURNAMENT_POINT, 0.0f), std::nullopt, 0,
         "GET /api/tournament/shop/purchase/tour_box"},
        {"a promoted tournament product", MakeProduct("tour_box", PurchaseMethod::TOURNAMENT_POINT, 0.0f), 10, 0,
         "POST /api/products/purchase/promotion/tour_box/2/7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The expectation below is the whole list of purchase requests, so the requests of the
        // case before must not remain in it.
        server->Reset();
        presenter->loading.clear();
        // The server knows the promotion in every case, with the 2 and 7 that end the promotion
        // paths. Whether the request takes that path is therefore decided by the client's own
        // list, filled below.
        Shop({{"purchases", {{c.product.productId, {{"method", "NONE"}}}}},
              {"promotions", json::array({{{"pid", c.product.productId}, {"pt", 2}, {"pmd", 7}}})}});
        server->Control("POST", "game/lobby", {{"tournament", {{"purchases", {{"tour_box", {{"titleCode", 0}}}}}}}});
        // A discount of 0 gives a list with one promotion, not an empty list; the test is for the
        // presence of the value.
        UsePromotions(c.discount ? std::vector<Promotion>{MakePromotion(c.product.productId, *c.discount)}
                                 : std::vector<Promotion>{});
        QePlayerInfo::Instance().p_user()->gold = c.gold;
        // Without a callback, as only the request matters here.
        Buy(c.product, false);
        Answered();
        EXPECT_EQ(PurchasePaths(), std::vector<std::string>{c.path});
    }
}

TEST_F(PurchaseManagerTest, AShortBalanceShowsItsCurrencysBoxAndSendsNothing)
{
    struct Case
    {
        PurchaseMethod method;
        std::string text;
        bool yesNo;
        // The part of the shop that OK leads to. Empty for the boxes that merely close and leave
        // the player in the lobby.
        std::optional<QeE_UI_PART> shopPart;
    };
    const Case cases[] = {
        {PurchaseMethod::GOLD, "금화부족", true, QeE_UI_PART::L_Shop_IAP},
        {PurchaseMethod::GEM, "보석부족", true, QeE_UI_PART::L_Shop_IAP},
        {PurchaseMethod::EXPERIMENT_MEMORY, "HV_IP_21", true, QeE_UI_PART::L_Shop_Item},
        {PurchaseMethod::CREDIT, "크레딧부족", false, std::nullopt},
        {PurchaseMethod::TOURNAMENT_POINT, "토너먼트 포인트가 부족합니다", false, std::nullopt},
    };
    UsePromotions({});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<PurchaseMethod>::Name(c.method)));
        // OK in an earlier case may have led to the shop, so each case goes back to the lobby
        // first.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        // Short by one.
        QePlayerInfo::Instance().p_user()->gold = 99;
        // Only gold and gems are set here. The other three currencies keep the fixture's amounts,
        // which have to be below the price of 100 for their boxes to appear.
        QePlayerInfo::Instance().p_user()->gem = 99;
        Buy(MakeProduct("item", c.method, 100.0f));
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(BoxTitle(), c.yesNo ? "알림" : "");
        // Answers "yes" on a yes/no box and just closes a plain one.
        BoxOK();
        EXPECT_EQ(UI().p_curUIScene(), c.shopPart ? QeE_UI_SCENE::L_Shop : QeE_UI_SCENE::L_Lobby);
        if (c.shopPart)
        {
            EXPECT_EQ(UI().p_curUIPart(), *c.shopPart);
        }
    }
    // "No" on the yes/no box stays.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    // Gold is still at 99 from the loop, so the same box comes up again.
    Buy(MakeProduct("item", PurchaseMethod::GOLD, 100.0f));
    BoxCancel();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    // Gives a request sent by mistake the time to reach the server before the list is checked. A
    // refusal also calls neither the callback nor onRefresh.
    RunFrames(2);
    EXPECT_TRUE(PurchasePaths().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(PurchaseManagerTest, TheAnswerGoesIntoTodaysHistoryAndTheResearcherTitle)
{
    UsePromotions({});
    Shop({{"purchases", {{"daily_gold", {{"method", "NONE"}}}, {"gold_pack", {{"method", "NONE"}}}}}});
    server->Control("POST", "game/lobby",
                    {{"tournament", {{"purchases", {{"tour_box", {{"titleCode", 12}, {"provideResult", nullptr}}}}}}}});
    // Differs from the 12 in the tournament answer, so both a title wrongly overwritten and one
    // not taken over would show.
    QePlayerInfo::Instance().p_user()->researcherTitleCode = 3;

    // Without a provide result the answer still counts: the history and the title. It goes on as
    // a purchase that gave nothing: the purchase box, then the callback, which sees an empty
    // provide result, and onRefresh; the bar's currencies are drawn again.
    std::vector<std::string> given;
    // Does what Buy does, but also looks into the result. The callback refers to locals of this
    // test, so each purchase has to be finished before the test ends.
    const auto buy = [&](const Product& product)
    {
        Manager().Purchase(
            &product,
            [&](const QePurchaseManager::PurchaseResultPtr& result)
            {
                calls.push_back("callback");
                // Tells apart four depths of the result. The server left the provide result out or
                // sent null, and the expected word is "empty": the caller gets a provide result
                // that is there but lists nothing.
                given.push_back(result == nullptr                        ? "no result"
                                : !result->provideResult                 ? "no provide result"
                                : result->provideResult->results.empty() ? "empty"
                                                                         : "goods");
            },
            true);
    };
    buy(MakeProduct("daily_gold", PurchaseMethod::NONE, 0.0f));
    Answered();
    // Checked before the box is closed: the history is written when the answer is applied, not
    // when the player confirms. The ASSERT protects the access to the first entry below.
    ASSERT_EQ(Manager().GetTodayPurchaseHistory().size(), 1u);
    EXPECT_EQ(Manager().GetTodayPurchaseHistory()[0].productId, "daily_gold");
    ASSERT_TRUE(PumpUntil([] { return BoxShown(); })) << logs->Text();
    EXPECT_EQ(BoxText(), "상품 구매 성공\n");
    EXPECT_TRUE(calls.empty()) << "the callback waits for the box";
    BoxOK();
    // With a box the callback comes first and onRefresh second. A hand-over without a box, as for
    // a character, has them the other way round.
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "refresh"}));
    EXPECT_EQ(given, std::vector<std::string>{"empty"});
    EXPECT_EQ(lobby->refreshes, 1);
    EXPECT_EQ(presenter->loading.back(), "hide");

    calls.clear();
    presenter->loading.clear();
    buy(MakeProduct("gold_pack", PurchaseMethod::NONE, 0.0f));
    Answered();
    EXPECT_EQ(Manager().GetTodayPurchaseHistory().size(), 1u) << "not a daily product";
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->researcherTitleCode, 3) << "a normal purchase keeps the title";
    ASSERT_TRUE(PumpUntil([] { return BoxShown(); }));
    BoxOK();

    calls.clear();
    presenter->loading.clear();
    buy(MakeProduct("tour_box", PurchaseMethod::TOURNAMENT_POINT, 0.0f));
    Answered();
    // The title from the tournament answer, 12 in place of 3, is set while the purchase box has
    // yet to be closed.
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->researcherTitleCode, 12);
    ASSERT_TRUE(PumpUntil([] { return BoxShown(); }));
    BoxOK();
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "refresh"}));
    // Never cleared, unlike the calls, so it holds one entry for each of the three purchases.
    EXPECT_EQ(given, (std::vector<std::string>{"empty", "empty", "empty"}));
}

TEST_F(PurchaseManagerTest, ADrawOrCharacterHandsOverToItsCallerAndAPlainOneShowsTheBox)
{
    UsePromotions({});
    // Both products give the same character, class 31. The difference in presentation below thus
    // comes from the product and not from what was given.
    Shop({{"purchases",
           {{"char_31", {{"method", "NONE"}, {"provideResult", {{"cha", {{"cls", 31}}}}}}},
            {"pack_arden", {{"method", "NONE"}, {"provideResult", {{"cha", {{"cls", 31}}}}}}}}}});
    Buy(MakeProduct("char_31", PurchaseMethod::NONE, 0.0f));
    Answered();
    // On the hand-over onRefresh runs first and the callback last, and no box comes between them.
    EXPECT_EQ(calls, (std::vector<std::string>{"refresh", "callback"}));
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(lobby->refreshes, 1) << "the currency cells";

    // Without a callback there is nobody to hand over to: the box, and the catalogue asked again.
    calls.clear();
    presenter->loading.clear();
    Buy(MakeProduct("char_31", PurchaseMethod::NONE, 0.0f), false);
    Answered();
    ASSERT_TRUE(PumpUntil([] { return BoxShown(); }));
    EXPECT_EQ(BoxText(), "상품 구매 성공\n");
    // The catalogue is asked for while the box is still open; closing it is not needed for that.
    ASSERT_TRUE(PumpUntil([] {
        const auto paths = Paths();
        return std::find(paths.begin(), paths.end(), "GET /api/products/all") != paths.end();
    }));
    EXPECT_TRUE(calls.empty()) << "onRefresh waits for the box";
    BoxOK();
    EXPECT_EQ(calls, std::vector<std::string>{"refresh"});

    // A skin pack always shows the box, callback or not; the callback follows its close.
    calls.clear();
    presenter->loading.clear();
    Buy(MakeProduct("pack_arden", PurchaseMethod::NONE, 0.0f));
    Answered();
    ASSERT_TRUE(PumpUntil([] { return BoxShown(); }));
    EXPECT_TRUE(calls.empty());
    BoxOK();
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "refresh"}));
}

TEST_F(PurchaseManagerTest, ACosmeticOffersToBePutIntoUseWithTheCallbackAlreadyCalled)
{
    UsePromotions({});
    const json smile = {{"c", "21-SMILE"}, {"a", 1}, {"n", 9}, {"un", kMe}, {"ia", false}, {"ed", nullptr}};
    Shop({{"purchases", {{"emo_smile", {{"method", "NONE"}, {"provideResult", {{"igs", smile}}}}}}}});
    Buy(MakeProduct("emo_smile", PurchaseMethod::NONE, 0.0f));
    Answered();
    ASSERT_TRUE(PumpUntil([] { return BoxShown(); }));
    // The callback has run although the question is still open; onRefresh has not, and it waits
    // until the last box is closed.
    EXPECT_EQ(calls, std::vector<std::string>{"callback"});
    // The success text moves to the title here, because the question takes the body.
    EXPECT_EQ(BoxTitle(), "상품 구매 성공\n");
    EXPECT_NE(BoxText().find("변경하겠습니까?"), std::string::npos) << BoxText();
    // The bought goods are in the inventory before the player answers.
    EXPECT_FALSE(QePlayerInfo::Instance().p_invenManager()->GetInvenGoodsList(GoodsType::EMOTICON).empty());

    // "No" does not end the presentation: a second, plain box follows with the success text in its
    // body.
    BoxCancel();
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "상품 구매 성공\n\nLobby_LUI/Shop_Item_PopUp_Desc/EffectItem");
    EXPECT_EQ(calls, std::vector<std::string>{"callback"});
    BoxOK();
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "refresh"}));
    RunFrames(2);
    // The two extra frames would reveal a second onRefresh, one for each box.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "refresh"), 1);
    const auto paths = Paths();
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "GET /api/products/all"), paths.end())
        << "no catalogue refresh on the equip road";
}

TEST_F(PurchaseManagerTest, AFailedPurchaseShowsTheErrorBoxAndChangesNothing)
{
    UsePromotions({});
    Shop({{"purchases", {{"daily_gold", {{"method", "NONE"}}}}}});
    // Makes the purchase route answer with status 503; the product itself is known to the server.
    server->Control("POST", "game/shop/fail", {{"route", "purchase"}, {"status", 503}});
    Buy(MakeProduct("daily_gold", PurchaseMethod::NONE, 0.0f));
    Answered();
    ASSERT_TRUE(BoxShown());
    // The fixed word is the body and the error's own message the title, as with a failed store
    // purchase.
    EXPECT_EQ(BoxText(), "실패");
    EXPECT_FALSE(BoxTitle().empty()) << "the error's message";
    // A daily product was chosen on purpose for this check: on success it would have left one
    // entry.
    EXPECT_TRUE(Manager().GetTodayPurchaseHistory().empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(presenter->loading.back(), "hide");
}

TEST_F(PurchaseManagerTest, NothingIsBoughtWhileMatchMakingWaits)
{
    lobby->waiting = true;
    Buy(MakeProduct("gold_pack", PurchaseMethod::NONE, 0.0f));
    Buy(MakeProduct("gem_250", PurchaseMethod::IAP, 4.99f, "store.gem"));
    RunFrames(2);
    EXPECT_TRUE(PurchasePaths().empty());
    // The guard ends the purchase before the loading display is touched, so there is not even a
    // "hide".
    EXPECT_TRUE(presenter->loading.empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(PurchaseManagerTest, RealMoneyGoesToTheStoreAndNeverToTheGameServer)
{
    // The desktop has no store: the phone-only box, nothing else.
    Buy(MakeProduct("gem_250", PurchaseMethod::IAP, 4.99f, "store.gem"));
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "모바일 기기에서만 클릭하세요");
    BoxOK();
    RunFrames(2);
    EXPECT_TRUE(PurchasePaths().empty());
    EXPECT_TRUE(calls.empty());

    auto store = std::make_shared<RecordingStore>();
    IStorePurchase::Install(store);
    // Cancelling is silent: no box, no callback, no onRefresh.
    store->answer.outcome = IStorePurchase::Answer::Outcome::Cancelled;
    Buy(MakeProduct("gem_250", PurchaseMethod::IAP, 4.99f, "store.gem"));
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(calls.empty());

    store->answer.outcome = IStorePurchase::Answer::Outcome::Purchased;
    store->answer.result = std::make_shared<ProductApi::PurchaseResult>();
    // The same kind of result as for char_31, so the purchase ends in the same way: onRefresh,
    // then the callback, without a box.
    store->answer.result->provideResult.emplace().character.emplace().characterClass = 31;
    Buy(MakeProduct("gem_250", PurchaseMethod::IAP, 4.99f, "store.gem"));
    EXPECT_EQ(calls, (std::vector<std::string>{"refresh", "callback"}));

    // The result from the sale before is still in the answer; the outcome alone decides that this
    // is a failure.
    store->answer.outcome = IStorePurchase::Answer::Outcome::Failed;
    store->answer.message = "declined";
    Buy(MakeProduct("gem_250", PurchaseMethod::IAP, 4.99f, "store.gem"));
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "실패");
    EXPECT_EQ(BoxTitle(), "declined");
    // Cancelled, purchased and failed make three. The first purchase came before the store was
    // installed and is not among them.
    EXPECT_EQ(store->asked, (std::vector<std::string>(3, "gem_250")));
    RunFrames(2);
    EXPECT_TRUE(PurchasePaths().empty());
}

TEST_F(PurchaseManagerTest, AMissingProductIsOnlyLogged)
{
    // The null must be caught before the product's method or price is read.
    Manager().Purchase(nullptr, nullptr, true);
    EXPECT_NE(logs->Text().find("[QePurchaseManager.PurchaseItem] product is Null"), std::string::npos);
    EXPECT_FALSE(BoxShown());
}

} // namespace
