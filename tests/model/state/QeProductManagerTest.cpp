/*
 * Drives the shop's product manager through whole frames against a test server and checks what it
 * stores, whom it notifies and when it refuses a purchase. A test usually fills the server through
 * Store, starts an update or check, and pumps frames until the callback has written a local
 * variable. Tests about choosing or looking up skip the server and hand their lists straight to
 * the manager. The manager, the purchase history, the player info and the product tables are
 * process-wide, so the fixture resets or refills them around every test. Recorders stand in for
 * the screens and the tournament, so refusals show up as entries in a list.
 */
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "engine/assets/MemoryAssetSource.h"
#include "model/TextRows.h"
#include "model/state/AccountSeams.h"
#include "model/state/ClientGoods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "net/api/ApiFixture.h"
#include "resources/QeResourceManager.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Varnholt::Model;
using namespace std::chrono_literals;

namespace
{

// Keeps message boxes in a list instead of showing them, in the order they were asked for. The
// callbacks passed along are dropped and never run, so code that continues once a box is closed
// does not continue here.
class RecordingScreens final : public IAccountScreens
{
public:
    struct Box
    {
        std::string message;
        std::string title;
        QeE_MESSAGE_BOX_TYPE type;
    };
    // Records the key itself as the message, with an empty title and type OK. Both kinds of box
    // share one list, so a test that counts boxes counts the two together.
    void ShowGameTextBox(const std::string& messageKey, std::function<void()>) override
    {
        boxes.push_back({messageKey, "", QeE_MESSAGE_BOX_TYPE::OK});
    }
    void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                     std::function<void()>) override
    {
        boxes.push_back({message, title, type});
    }
    bool IsLobbyScreenShown() const override { return true; }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override {}
    std::vector<Box> boxes;
};

// Appends every start it is given, an empty one included, so a test can tell "never told" (no
// entry) from "told there is none" (an empty entry).
class RecordingTournament final : public IAccountTournament
{
public:
    void SetStartDtm(std::optional<engine::json::Instant> startDtm) override { starts.push_back(startDtm); }
    std::vector<std::optional<engine::json::Instant>> starts;
};

// For a CHARACTER product the sub type is the character's class number as text: "1" pairs with
// characterClass 1, which the tag test relies on.
Product MakeProduct(const std::string& id, PurchaseMethod method, GoodsType type, const std::string& subType)
{
    Product product;
    product.productId = id;
    product.purchaseMethod = method;
    product.goods = Goods(type, subType, 1);
    return product;
}

// Builds a promotion as the server sends it: pmd arrives as promotionId, pid as the product id,
// bgd as the start in epoch milliseconds.
nlohmann::json PromotionJson(const std::string& productId, int id, std::optional<int64_t> begin)
{
    nlohmann::json promotion{{"pt", 1}, {"pmd", id}, {"pid", productId}, {"dpc", 10}};
    // Both branches are wrapped as json because the conditional needs one common type. Without a
    // start the key stays present with a null value, which is how an undated promotion is sent.
    promotion["bgd"] = begin ? nlohmann::json(*begin) : nlohmann::json(nullptr);
    return promotion;
}

class QeProductManagerTest : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        // Both singletons outlive a test, so they start afresh here; otherwise lists or today's
        // purchases from an earlier test would change the answers.
        QeProductManager::ResetInstanceForTests();
        QePurchaseManager::ResetInstanceForTests();
        GameDB::Clear();
        auto products = std::make_shared<ProductDB>();
        // The whole known catalogue. Ids outside it, such as P_UNKNOWN and P_GONE, are used on
        // purpose to see how unknown products are treated. The table order also differs from the
        // order the server lists ids in, which lets a test tell the two apart.
        products->products = {MakeProduct("P_GEM_ARDEN", PurchaseMethod::GEM, GoodsType::CHARACTER, "1"),
                              MakeProduct("P_GOLD_ARDEN", PurchaseMethod::GOLD, GoodsType::CHARACTER, "1"),
                              MakeProduct("P_BOX", PurchaseMethod::GOLD, GoodsType::SUPPLY_BOX, "ICE_BOX"),
                              MakeProduct("P_DRAW", PurchaseMethod::GEM, GoodsType::ROULETTE, "PREMIUM")};
        GameDB::product = products;

        auto user = std::make_shared<User>();
        // The same number as usn and un in the stored answers, so the purchases and goods sent by
        // the server belong to this player.
        user->userNum = 42;
        UserApi::UserIdentity identity;
        identity.userNum = 42;
        QePlayerInfo::Instance().Initialize(identity, user);
        AccountSeams::InstallScreens(screens);
        AccountSeams::InstallTournament(tournament);
    }
    void TearDown() override
    {
        // The seams are global and share ownership of the recorders. Resetting them keeps a later
        // test from writing into this one's lists.
        AccountSeams::Reset();
        // Done after every test although few load the offers, so that no test sees offers it did
        // not load itself.
        QeProductConfig::ResetForTests();
        QeResourceManager::ResetInstanceForTests();
        GameDB::Clear();
        QeProductManager::ResetInstanceForTests();
        QePurchaseManager::ResetInstanceForTests();
        ApiFixture::TearDown();
    }

    static QeProductManager& Shop() { return QeProductManager::Instance(); }
    // Taken by value because the prefix is added to it before it is sent to the test server.
    static void Store(nlohmann::json store)
    {
        store["prefix"] = "/api";
        server().Control("POST", "game/shop", store);
    }
    // The route is the short name of one shop request: all, new, promotions, history or inven.
    static void FailNext(const std::string& route)
    {
        server().Control("POST", "game/shop/fail", {{"route", route}, {"cod", 12345}});
    }
    // Reads the engine's clock, not the system's, so that dates built here move together with
    // services.WallClock().Advance.
    engine::json::Instant Now() const { return engine::Services::WallClock()->UtcNow(); }

    // The fixed offers of the ones the checks name.
    static void LoadOffers()
    {
        // The order matters: the manager is made anew and initialised, then given the bundle, and
        // LoadData comes last because it reads the table from there. The element name is the
        // ProductName and ProductId the id sold under it, so DALIY_GOLD_1000 gives "daily_gold".
        // Names without a row here, such as GOLD_5600, can still be checked.
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        auto assets = std::make_shared<engine::MemoryAssetSource>("tables");
        assets->AddText("ProductData.xml", R"(<ProductData>
            <DALIY_GOLD_1000 ProductId="daily_gold" ResourceType="Sprite" Atlas="Common" ResourceName="Daily"/>
            <REVIVE_1000 ProductId="revive_1000" ResourceType="Sprite" Atlas="Common" ResourceName="Revive"/>
            <RESEARCH_SUPPORT ProductId="research" ResourceType="Sprite" Atlas="Common" ResourceName="Research"/>
            <LEAGUE_RANK_BOOSTER_GAME_10 ProductId="rank_10" ResourceType="Sprite" Atlas="Common" ResourceName="R"/>
            </ProductData>)");
        QeResourceManager::Instance().AddBundle(assets);
        QeProductConfig::LoadData();
    }
    // Changes the league on the held user directly, without a request, so the next check sees it
    // at once.
    void SetLeague(League league) { QePlayerInfo::Instance().p_user()->league = league; }
    // The answer of a check, or none while it has not answered.
    std::optional<bool> Check(ProductName name)
    {
        std::optional<bool> answer;
        Shop().ProgressPurchasable(name, [&answer](bool ok) { answer = ok; });
        // Two ways to stop: the answer came, or the presenter has two calls, which is what one
        // finished request leaves behind. The second ends the wait for a check that went to the
        // server and will not answer.
        PumpUntil([&] { return answer.has_value() || presenter->calls.size() >= 2; });
        RunFrames(2);
        return answer;
    }
    // Replaces the whole inventory with one membership that runs out the given time from now, so
    // any goods owned before are gone.
    void OwnMembership(MembershipType membership, std::chrono::hours ahead)
    {
        InvenGoods goods = ClientGoods::MakeInvenGoods(GoodsType::MEMBERSHIP, std::string(engine::Enum<MembershipType>::Name(membership)), 30);
        // Differs from the 9 the server sends in the support membership test, so the count tells
        // the held goods from the fetched ones.
        goods.num = 5;
        goods.expireDtm = Now() + ahead;
        QePlayerInfo::Instance().p_invenManager()->Replace({goods});
    }

    // Gives the failure title a translation, which is why the boxes are expected to be titled
    // "Failed" while their messages are compared in Korean.
    ScopedTextRows texts{{{"실패", "Failed"}}};
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<RecordingTournament> tournament = std::make_shared<RecordingTournament>();
};

TEST_F(QeProductManagerTest, TheWholeCatalogueStoresEveryListAndTheTournamentStart)
{
    // Held with 1 experience while the server sends 7 for the same class, so the 7 read later
    // proves that the answer also updates the player's own characters.
    Character arden;
    arden.characterClass = 1;
    arden.enhanceExp = 1;
    QePlayerInfo::Instance().p_characters = std::vector<Character>{arden};
    Store({{"newProduct", {{{"pid", "P_GEM_ARDEN"}, {"ty", 1}, {"lt", 3}}}},
           {"promotions", {PromotionJson("P_BOX", 7, 1000)}},
           {"userPromotions", {PromotionJson("P_BOX", 8, std::nullopt)}},
           {"purchaseHistories", {{{"usn", 42}, {"pid", "P_BOX"}, {"ldt", 1000}}}},
           {"ownCharacters", {{{"cls", 1}, {"ehx", 7}, {"cpt", 3}}}},
           {"ownSkins", {{{"ckt", 101}, {"live", true}}}},
           {"productIds", {"P_BOX", "P_UNKNOWN", "P_GEM_ARDEN"}},
           {"tournamentStartDtm", 1700000000000}});
    int raised = 0;
    engine::Subscription subscription = Shop().AddOnUpdateAllProduct([&] { ++raised; });
    std::shared_ptr<ProductApi::ProductAllResult> answer;
    // Kept apart from the answer because a failed update calls back with null; the pointer alone
    // could not tell that from no call at all.
    bool called = false;
    Shop().UpdateAllProduct([&](std::shared_ptr<ProductApi::ProductAllResult> result)
                            {
                                called = true;
                                answer = std::move(result);
                            });
    ASSERT_TRUE(PumpUntil([&] { return called; }));

    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(Shop().GetNewProducts());
    EXPECT_EQ(Shop().GetNewProducts()->size(), 1u);
    EXPECT_EQ(Shop().GetAllPromotion()->at(0).promotionId, 7);
    EXPECT_EQ(Shop().GetUserPromotions()->at(0).promotionId, 8);
    EXPECT_TRUE(Shop().IsPurchasedProduct("P_BOX"));
    EXPECT_TRUE(Shop().IsOwnCharacter(1));
    EXPECT_EQ(QePlayerInfo::Instance().p_characters->at(0).enhanceExp, 7);
    EXPECT_TRUE(Shop().IsActiveLive2D(101));
    std::vector<std::string> onSale;
    for (const Product& product : Shop().GetAvailableProductList())
        onSale.push_back(product.productId);
    // The list follows the server's order, not the table's, and P_UNKNOWN is dropped because the
    // table has no such product: three ids sent, two on sale.
    EXPECT_EQ(onSale, (std::vector<std::string>{"P_BOX", "P_GEM_ARDEN"}));
    ASSERT_EQ(tournament->starts.size(), 1u);
    EXPECT_EQ(tournament->starts[0], engine::json::FromEpochMilliseconds(1700000000000));

    // A failed refresh keeps everything and still calls back, without a result.
    FailNext("all");
    // Must be cleared, or the wait below would end at once on the first update's value. The answer
    // still holds the first result, so finding null afterwards shows the callback overwrote it.
    called = false;
    Shop().UpdateAllProduct([&](std::shared_ptr<ProductApi::ProductAllResult> result)
                            {
                                called = true;
                                answer = std::move(result);
                            });
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_EQ(answer, nullptr);
    // Still 1: the listeners are not told about a failed refresh.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Shop().GetAvailableProductList().size(), 2u);
}

TEST_F(QeProductManagerTest, EachPartialUpdateStoresItsPartAndCallsBackOnlyOnSuccess)
{
    // Type 3 counts as a special product and not as a new one, which the two IsExist checks below
    // tell apart.
    Store({{"newProduct", {{{"pid", "P_BOX"}, {"ty", 3}, {"lt", 0}}}},
           {"promotions", {PromotionJson("P_BOX", 7, 1000)}},
           {"userPromotions", {PromotionJson("P_BOX", 8, 2000)}},
           {"purchaseHistories", {{{"usn", 42}, {"pid", "P_DRAW"}, {"ldt", 1000}}}}});
    int raised = 0;
    std::vector<engine::Subscription> subscriptions;
    subscriptions.push_back(Shop().AddOnUpdateNewProducts([&] { ++raised; }));
    subscriptions.push_back(Shop().AddOnUpdatePromotions([&] { ++raised; }));
    subscriptions.push_back(Shop().AddOnUpdatePurchaseHistories([&] { ++raised; }));

    int callbacks = 0;
    Shop().UpdateNewProduct([&](auto) { ++callbacks; });
    Shop().UpdatePromotions([&](auto) { ++callbacks; });
    Shop().UpdateProductHistory([&](auto) { ++callbacks; });
    // Counting instead of naming the callbacks lets the three answers arrive in any order.
    ASSERT_TRUE(PumpUntil([&] { return callbacks == 3; }));
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(Shop().IsExistSpecialProducts());
    EXPECT_FALSE(Shop().IsExistNewProducts());
    EXPECT_EQ(Shop().GetAllPromotion()->at(0).promotionId, 7);
    EXPECT_FALSE(Shop().GetUserPromotions()) << "the promotions answer's personal list is not taken";
    EXPECT_TRUE(Shop().IsPurchasedProduct("P_DRAW"));

    for (const char* route : {"new", "promotions", "history"})
        FailNext(route);
    Shop().UpdateNewProduct([&](auto) { ++callbacks; });
    // An empty callback is accepted as well; the request still goes out and is counted in the wait
    // below.
    Shop().UpdatePromotions(nullptr);
    Shop().UpdateProductHistory([&](auto) { ++callbacks; });
    // Failed updates do not call back, so their end is read from the presenter: two calls for each
    // request, three that succeeded and three that failed, 6 * 2 = 12.
    ASSERT_TRUE(PumpUntil([&] { return presenter->calls.size() == 12; }));
    // Two more frames give a wrongly sent callback the chance to arrive before the counts are
    // compared.
    RunFrames(2);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Shop().GetAllPromotion()->size(), 1u);
}

TEST_F(QeProductManagerTest, PromotionChoicePrefersThePersonalListThenTheLatestStart)
{
    auto promotion = [](const std::string& productId, int id, std::optional<int64_t> beginMs)
    {
        Promotion p;
        p.productId = productId;
        p.promotionId = id;
        if (beginMs)
            p.beginDtm = engine::json::FromEpochMilliseconds(*beginMs);
        return p;
    };
    // The second list holds general promotions, the third personal ones. The personal list is not
    // empty but has nothing for P_BOX, so the choice falls to the general list, where the dated 1
    // beats the undated 2.
    Shop().UpdateAllProduct({}, {promotion("P_BOX", 1, 5000), promotion("P_BOX", 2, std::nullopt)},
                            {promotion("P_DRAW", 3, 9000)}, {}, {}, {}, std::nullopt);
    ASSERT_NE(Shop().GetPromotion("P_BOX"), nullptr);
    EXPECT_EQ(Shop().GetPromotion("P_BOX")->promotionId, 1) << "personal promotions of other products fall back";
    EXPECT_EQ(Shop().GetPromotion("P_NONE"), nullptr);

    // Promotion 4 starts at 1000, well before the general one at 5000, so it can win only by being
    // personal.
    Shop().SetUserPromotionList({promotion("P_BOX", 4, 1000), promotion("P_BOX", 5, std::nullopt)});
    EXPECT_EQ(Shop().GetPromotion("P_BOX")->promotionId, 4)
        << "a personal promotion wins over a later general one; a dated one over an undated one";
    EXPECT_TRUE(Shop().IsExistPromotion("P_BOX"));
}

TEST_F(QeProductManagerTest, AnotherMembershipPeriodIsRefusedBeyondSeventyDays)
{
    // True means another period may be bought, false that it is refused with a box. Another 30
    // days must fit into seventy: 39 left gives 69 and passes, 41 gives 71 and does not. An expiry
    // long past passes too.
    EXPECT_TRUE(Shop().IsExpired(Now() + 24h * 39));
    EXPECT_TRUE(Shop().IsExpired(Now() - 24h * 400));
    EXPECT_TRUE(screens->boxes.empty());
    EXPECT_FALSE(Shop().IsExpired(Now() + 24h * 41));
    ASSERT_EQ(screens->boxes.size(), 1u);
    EXPECT_EQ(screens->boxes[0].message, "최대 70일을 초과하여 구매할 수 없습니다.");
    EXPECT_EQ(screens->boxes[0].title, "Failed");
    EXPECT_EQ(screens->boxes[0].type, QeE_MESSAGE_BOX_TYPE::ERROR_OK);

    // The same goods a day later fits again: the check reads the clock.
    screens->boxes.clear();
    // A fixed moment, taken before the clock moves. With 40 days and 12 hours left it is refused;
    // a day later 39 days and 12 hours are left and it passes.
    const engine::json::Instant expiry = Now() + 24h * 40 + 12h;
    EXPECT_FALSE(Shop().IsExpired(expiry));
    services.WallClock().Advance(24h);
    EXPECT_TRUE(Shop().IsExpired(expiry));
}

TEST_F(QeProductManagerTest, PurchaseChecksRefuseWithTheirBoxes)
{
    LoadOffers();
    // Stops the test if the offers were not loaded, since the once-a-day check below depends on
    // this id matching the history entry.
    ASSERT_EQ(QeProductConfig::GetProductId(ProductName::DALIY_GOLD_1000), "daily_gold");
    const std::string onceADay = "하루에 한번만 구매가능한 상품입니다.";
    // The doubled backslash puts a backslash and the letter n into the text, not a line break, and
    // the comparison is exact.
    const std::string carnivoreBooster = "육식리그는 경험치 부스터 아이템\\n 구매가 불가능합니다.";
    const std::string herbivoreAssistant = "초식리그는 보조 연구원 아이템\\n 구매가 불가능합니다.";
    const std::string seventyDays = "최대 70일을 초과하여 구매할 수 없습니다.";

    EXPECT_EQ(Check(ProductName::DALIY_GOLD_1000), true);
    QePurchaseManager::Instance().AddTodayPurchaseHistory("daily_gold");
    EXPECT_EQ(Check(ProductName::DALIY_GOLD_1000), false);

    // A herbivore league: the rank booster may be bought, the revive item may not. In the
    // carnivore league further down it is the other way round.
    SetLeague(League::HORSE3);
    EXPECT_EQ(Check(ProductName::LEAGUE_RANK_BOOSTER_GAME_10), true);
    // One day left is far below the seventy-day limit, so the refusal that follows can come only
    // from the league.
    OwnMembership(MembershipType::REVIVE, 24h);
    EXPECT_EQ(Check(ProductName::REVIVE_1000), false) << "refused in a herbivore league, membership or not";

    SetLeague(League::FOX3);
    EXPECT_EQ(Check(ProductName::LEAGUE_RANK_BOOSTER_GAME_10), false);
    EXPECT_EQ(Check(ProductName::REVIVE_1000), true);
    // The league now allows the item, so the 41 days left are what refuses it. The check before it
    // passed with the one-day membership still held.
    OwnMembership(MembershipType::REVIVE, 24h * 41);
    EXPECT_EQ(Check(ProductName::REVIVE_1000), false);
    EXPECT_EQ(Check(ProductName::GOLD_5600), true);

    std::vector<std::string> shown;
    for (const RecordingScreens::Box& box : screens->boxes)
        shown.push_back(box.message);
    // Four refusals, four boxes, in the order of the checks; the allowed purchases showed none.
    EXPECT_EQ(shown, (std::vector<std::string>{onceADay, herbivoreAssistant, carnivoreBooster, seventyDays}));
    EXPECT_EQ(screens->boxes[0].title, "Failed");
    EXPECT_TRUE(presenter->calls.empty()) << "none of these asks the server";
}

TEST_F(QeProductManagerTest, SupportMembershipsAnswerAfterAFreshInventory)
{
    LoadOffers();
    OwnMembership(MembershipType::RESEARCH_SUPPORT, 24h); // the held list, about to be replaced
    // The code joins the goods type and the sub type with a dash; the test later finds this entry
    // as MEMBERSHIP and "RESEARCH_SUPPORT", with n as its count.
    nlohmann::json membership{{"c", "11-RESEARCH_SUPPORT"}, {"a", 30}, {"n", 9}, {"un", 42}, {"ia", true}};
    // The expiry travels as epoch milliseconds. At 41 days it must be refused, while the held
    // entry with one day left would pass, so the answer shows which of the two was judged.
    membership["ed"] = std::chrono::duration_cast<std::chrono::milliseconds>((Now() + 24h * 41).time_since_epoch()).count();
    Store({{"inven", {membership}}});

    std::optional<bool> answer;
    // The answer follows the inventory request; on a loaded machine the loopback answer can be in
    // before the request's first check, so when it comes is not asserted here, only what it judges.
    Shop().ProgressPurchasable(ProductName::RESEARCH_SUPPORT, [&](bool ok) { answer = ok; });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer) << "the fresh inventory's period is the one judged";
    EXPECT_EQ(QePlayerInfo::Instance().p_invenManager()->GetInvenGoods(GoodsType::MEMBERSHIP, "RESEARCH_SUPPORT")->num, 9);

    // Without the membership the purchase may go on; a failed inventory request never answers.
    Store({{"inven", nlohmann::json::array()}});
    answer.reset();
    Shop().ProgressPurchasable(ProductName::EXPERT_RESEARCH_SUPPORT, [&](bool ok) { answer = ok; });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);

    FailNext("inven");
    answer.reset();
    // Starts the count at zero, so the two calls awaited below belong to the failing request
    // alone.
    presenter->calls.clear();
    Shop().ProgressPurchasable(ProductName::TOURNAMENT_TICKET_SUPPORT, [&](bool ok) { answer = ok; });
    ASSERT_TRUE(PumpUntil([&] { return presenter->calls.size() == 2; }));
    RunFrames(2);
    EXPECT_FALSE(answer);
    EXPECT_EQ(presenter->calls.back(), "HideLoading");
}

TEST_F(QeProductManagerTest, CatalogueQueries)
{
    Character trial;
    trial.characterClass = 2;
    trial.characterPurchaseType = CharacterPurchaseType::TRIAL;
    Character owned;
    owned.characterClass = 1;
    owned.characterPurchaseType = CharacterPurchaseType::PURCHASED;
    CharacterSkin skin;
    skin.characterSkinType = 101;
    // A skin whose enable time is still ahead is on trial; moving the time an hour into the past
    // ends that.
    skin.enableDtm = Now() + 1h;
    Shop().UpdateAllProduct({}, {}, {}, {}, {trial, owned}, {skin},
                            std::vector<std::string>{"P_DRAW", "P_GONE", "P_BOX"});

    EXPECT_FALSE(Shop().IsOwnCharacter(2)) << "a trial is not owned";
    EXPECT_TRUE(Shop().IsOwnCharacter(1));
    EXPECT_TRUE(Shop().IsAvailableProduct("P_BOX"));
    EXPECT_FALSE(Shop().IsAvailableProduct("P_GONE"));
    // P_GOLD_ARDEN is also sold for gold but is not among the ids on sale, and P_GONE is not in
    // the table, which leaves P_BOX.
    ASSERT_EQ(Shop().GetAvailableProducts(PurchaseMethod::GOLD).size(), 1u);
    // The skin is held but not marked live; 999 is not held at all. Both give false.
    EXPECT_FALSE(Shop().IsActiveLive2D(101));
    EXPECT_FALSE(Shop().IsActiveLive2D(999));
    EXPECT_TRUE(Shop().IsExperienceSkin(skin));
    // Changes just the local copy, not the one handed to the manager, so the new result shows that
    // the argument itself is judged.
    skin.enableDtm = Now() - 1h;
    EXPECT_FALSE(Shop().IsExperienceSkin(skin));

    // No list at all reads as an empty one, so callers can loop over it without a check.
    Shop().SetAvailableProductList(std::nullopt);
    EXPECT_TRUE(Shop().GetAvailableProductList().empty());
    EXPECT_EQ(Shop().GetProductName(nullptr), ProductName::NONE);
    EXPECT_EQ(std::get<0>(Shop().GetPotentialSkillData(GameDB::TableOf(GameDB::product).Find("P_BOX"))), nullptr);
}

TEST_F(QeProductManagerTest, CharacterTagsWalkTheNewProductsInOrder)
{
    Character arden;
    arden.characterClass = 1;
    auto badge = [](const std::string& id, NewProductType type, NewProductLeagueType league)
    {
        NewProduct entry;
        entry.productId = id;
        entry.type = type;
        entry.leagueType = league;
        return entry;
    };
    // One row of the table: the badges in walking order, the league asked for and the expected
    // result. The name goes into the trace, so a failure says which row it was.
    struct Case
    {
        const char* name;
        std::vector<NewProduct> badges;
        NewProductLeagueType asked;
        bool tagged;
    };
    // ALL matches from either side, on the badge or in the question, but a badge for NONE matches
    // not even ALL. The last two rows differ in their first badge: an id missing from the table
    // stops the walk before the matching second badge, while a known product that is no character
    // is passed over.
    const std::vector<Case> cases{
        {"gem product, all leagues",
         {badge("P_GEM_ARDEN", NewProductType::NEW, NewProductLeagueType::ALL)}, NewProductLeagueType::HERBIVOROUS, true},
        {"gold product, carnivore badge asked for all",
         {badge("P_GOLD_ARDEN", NewProductType::NEW, NewProductLeagueType::CARNIVOROUS)}, NewProductLeagueType::ALL, true},
        {"carnivore badge, herbivore asked",
         {badge("P_GOLD_ARDEN", NewProductType::NEW, NewProductLeagueType::CARNIVOROUS)},
         NewProductLeagueType::HERBIVOROUS, false},
        {"a badge for no league", {badge("P_GEM_ARDEN", NewProductType::NEW, NewProductLeagueType::NONE)},
         NewProductLeagueType::ALL, false},
        {"another badge type", {badge("P_GEM_ARDEN", NewProductType::UPDATED, NewProductLeagueType::ALL)},
         NewProductLeagueType::ALL, false},
        {"an unknown first product ends the walk",
         {badge("P_UNKNOWN", NewProductType::NEW, NewProductLeagueType::ALL),
          badge("P_GEM_ARDEN", NewProductType::NEW, NewProductLeagueType::ALL)},
         NewProductLeagueType::ALL, false},
        {"a non-character product is skipped",
         {badge("P_BOX", NewProductType::NEW, NewProductLeagueType::ALL),
          badge("P_GEM_ARDEN", NewProductType::NEW, NewProductLeagueType::ALL)},
         NewProductLeagueType::ALL, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Replaces the badges of the row before, so the rows do not affect one another although
        // they share one manager.
        Shop().UpdateAllProduct(c.badges, {}, {}, {}, {}, {}, std::nullopt);
        EXPECT_EQ(Shop().IsCheckCharacterTag(arden, NewProductType::NEW, c.asked), c.tagged);
    }
}

} // namespace
