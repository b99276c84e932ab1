// The pick-up tab of the draw screen against the test server's pull, on the virtual clock: the
// board, gauge, price and probability tables drawn from the player's event and progress; one pull
// through its confirmation, the roulette over the slots left (seeded, timed on game time) with the
// back key swallowed, the result popup's grade views and refund notice, the board redrawn after its
// OK; the last pull leaving the tab; the refusals (an ended event, a credit shortage, a price list
// too short) and the progress list made when the player had none.
#include "DrawFixture.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Random.h"
#include "engine/ui/UILabel.h"
#include "lobby/draw/QeUIL_TechnologyConfirmedPickUp.h"
#include "lobby/draw/QeUIL_TechnologyPart_ConfirmedPickUp.h"
#include "lobby/draw/QeUIL_Technology_SeasonAndIlvenne.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUISlider.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
using namespace drawtest;
using namespace std::chrono_literals;
using Tab = QeUIL_TechnologyPart_ConfirmedPickUp;
using Popup = QeUIL_TechnologyConfirmedPickUp;

constexpr int32_t kEvent = 3;

struct Slot
{
    int32_t idx;
    const char* code;
    int32_t amount;
    const char* grade;
    int32_t credit;
    float prob;
};

// Slots 1-3 at 0.1 each, slot 4 at 0.07, slot 10 the main prize.
std::vector<Slot> Board()
{
    return {{1, "1-GOLD", 100, "D", 1, 0.1f},   {2, "1-GOLD", 200, "C", 3, 0.1f},
            {3, "1-GEM", 10, "C", 3, 0.1f},     {4, "1-GOLD", 300, "B", 5, 0.07f},
            {5, "1-GOLD", 400, "B", 5, 0.12f},  {6, "1-GOLD", 500, "B", 5, 0.12f},
            {7, "1-GOLD", 600, "A", 20, 0.12f}, {8, "4-103", 1, "S", 50, 0.13f},
            {9, "1-GOLD", 700, "A", 20, 0.13f}, {10, "4-102", 1, "SS", 100, 0.01f}};
}

std::vector<float> Prices()
{
    return {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
}

class ConfirmedPickUpTabTest : public DrawFixture
{
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        engine::Services::SetRandom(std::make_shared<engine::SeededRandom>(7));
        QePlayerInfo::Instance().p_gachaNotices = {DrawNotice("SEASON_ROULETTE")};
    }

    // The player's event (the client's copy and the server's) with `won` pulled, and the server's
    // state of that player: `gem` and `credit`, the skins owned.
    void Give(std::vector<int32_t> won, std::vector<Slot> board = Board(),
              std::vector<float> prices = Prices(), std::vector<PurchaseMethod> methods = {},
              std::optional<std::vector<int32_t>> serverWon = {}, json skins = json::array(), int gem = 10000,
              int credit = 0)
    {
        if (methods.empty())
            methods.assign(prices.size(), PurchaseMethod::GEM);
        PickUpApi::PickUpEvent event;
        event.eventId = kEvent;
        event.startDtm = kNow - 24h;
        event.endDtm = kNow + 24h;
        event.price = prices;
        event.purchaseMethod = methods;
        json goods = json::array();
        for (const Slot& slot : board)
        {
            PickUpApi::PickUpEventGoods one;
            one.index = slot.idx;
            one.grade.grade = slot.grade;
            one.grade.credit = slot.credit;
            one.prob = slot.prob;
            one.rewardGoods.goodsCode = slot.code;
            one.rewardGoods.amount = slot.amount;
            event.goodsList.push_back(one);
            goods.push_back({{"idx", slot.idx},
                             {"gra", {{"grd", slot.grade}, {"crd", slot.credit}}},
                             {"prb", slot.prob},
                             {"rwd", {{"c", slot.code}, {"a", slot.amount}}}});
        }
        QePlayerInfo& player = QePlayerInfo::Instance();
        player.p_pickUpEvents = std::vector<PickUpApi::PickUpEvent>{event};
        player.p_userPickUpEvents = std::vector<PickUpApi::UserPickUpEvent>{{kEvent, won}};
        player.p_user()->gem = gem;
        player.p_user()->credit = credit;
        json methodCodes = json::array();
        for (PurchaseMethod method : methods)
            methodCodes.push_back(static_cast<int>(method));
        const std::vector<int32_t> atServer = serverWon.value_or(won);
        server->Control("POST", "game/lobby",
                        {{"remainFreeGrpRouletteTime", 3600},
                         {"user", {{"unm", kMe}, {"gem", gem}, {"cd", credit}}},
                         {"skins", skins},
                         {"lobby",
                          {{"pickUpEvents", json::array({{{"eid", kEvent},
                                                          {"pmtd", methodCodes},
                                                          {"pri", prices},
                                                          {"edtm", 4102444800000LL},
                                                          {"gl", goods}}})},
                           {"userPickUpEvents", json::array({{{"eid", kEvent}, {"rlst", atServer}}})}}}});
    }

    // Opens the tab as the lobby does, from the lobby: a fresh visit reads the player's lists.
    Tab* OpenTab()
    {
        if (UI().p_curUIScene() != QeE_UI_SCENE::L_Lobby)
        {
            UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
            Step(0.0);
        }
        QeUIL_Technology* screen = Open(Part::L_Technology_ConfirmedPickUp);
        if (screen == nullptr)
            return nullptr;
        EXPECT_EQ(UI().p_curUIPart(), Part::L_Technology_ConfirmedPickUp);
        engine::SceneObject* part = screen->Owner()->FindDescendant("Part_ConfirmedPickUp");
        Tab* tab = part != nullptr ? part->GetComponent<Tab>() : nullptr;
        EXPECT_NE(tab, nullptr);
        return tab;
    }
    static std::string Price(Tab* tab) { return LabelAt(tab->Owner(), "Button_Gacha_One/Label_Money"); }
    static std::string Row(Tab* tab, size_t row, const char* column)
    {
        return LabelAt(tab->p_info()->Owner(), "Probability/Grid/Row_" + Two(row + 1) + "/" + column);
    }
    static engine::Rgba32 RowColor(Tab* tab, size_t row)
    {
        engine::SceneObject* object =
            tab->p_info()->Owner()->Find("Probability/Grid/Row_" + Two(row + 1) + "/Label_Third");
        return object->GetComponent<engine::ui::UILabel>()->GetColor().ToRgba32();
    }
    static std::string Two(size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    static std::vector<bool> Cleared(Tab* tab)
    {
        std::vector<bool> marks;
        for (const auto& slot : tab->p_subItems())
            marks.push_back(slot->IsClear());
        return marks;
    }
    static Popup* Result()
    {
        Popup* popup = QeUIPopupManager::Instance().p_confirmedPickUp();
        return popup != nullptr && popup->Owner()->ActiveInHierarchy() ? popup : nullptr;
    }
    // Frames of game time until `done` holds, at most `seconds` of it.
    bool RunUntil(const std::function<bool()>& done, double seconds = 8.0)
    {
        for (double t = 0.0; t < seconds && !done(); t += 1.0 / 60.0)
            Step();
        return done();
    }
    // The pull's reply (real time on the loopback), then the effect on game time up to the popup.
    bool AwaitResult(Tab* tab)
    {
        return PumpUntil([&] { return tab->p_isPlayEffect() || Result() != nullptr; }) &&
               RunUntil([] { return Result() != nullptr; });
    }
    // Presses the pull and confirms it.
    void Pull(Tab* tab)
    {
        Click(tab->Owner(), "Button_Gacha_One");
        Step(0.0);
        BoxOK();
    }
    static bool Confirmable(Popup* popup) { return Shown(popup->p_confirmBtnObj()); }
    void Confirm(Popup* popup)
    {
        Click(popup->Owner(), "Button_Confirm");
        RunFor(0.5);
    }
};

TEST_F(ConfirmedPickUpTabTest, TheBoardGaugeAndTablesFollowTheWonGoods)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> won;
        std::string price;
        float gauge;
        const char* mainText;
        // Probability rows (ascending base chance: slot 10, 4, 1, 2, 3, 5, 6, 7, 8, 9) and their texts.
        std::vector<std::pair<size_t, std::string>> rows;
    };
    const std::vector<Case> cases{
        {"none won", {}, "100", 0.0f, "DECIDED_PICKUP_GAUGE_01_1", {{0, "1%"}, {1, "7%"}, {9, "13%"}}},
        {"three of 0.1 won: 0.07 / 0.7 is 10 %",
         {1, 2, 3},
         "400",
         3.0f / 9.0f,
         "DECIDED_PICKUP_GAUGE_01_1",
         {{0, "1.43%"}, {1, "10%"}, {2, ""}, {3, ""}, {4, ""}}},
        {"nine won: the main prize certain",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         "1000",
         1.0f,
         "DECIDED_PICKUP_GAUGE_01_1",
         {{0, "100%"}, {1, ""}}},
        {"the main prize won first fills the gauge", {10}, "200", 1.0f, "DECIDED_PICKUP_GAUGE_02", {{0, ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Give(c.won);
        Tab* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(Price(tab), LocalizationDB::StringFormat("{0} 소모", c.price));
        std::vector<bool> expected(10, false);
        for (int32_t slot : c.won)
            expected[static_cast<size_t>(slot - 1)] = true;
        EXPECT_EQ(Cleared(tab), expected);
        EXPECT_NEAR(tab->p_mainItem()->p_progressSlider()->Value(), c.gauge, 1e-6);
        EXPECT_EQ(LabelAt(tab->p_mainItem()->Owner(), "Label_Desc"), LocalizationDB::Dynamic(c.mainText));
        EXPECT_EQ(Shown(tab->p_mainItem()->Owner()->Find("Sprite_Clear")),
                  c.mainText == std::string("DECIDED_PICKUP_GAUGE_02"));
        for (const auto& [row, text] : c.rows)
        {
            EXPECT_EQ(Row(tab, row, "Label_Third"), text) << "row " << row;
            if (text.empty())
            {
                EXPECT_EQ(RowColor(tab, row), (engine::Rgba32{143, 143, 143, 255})) << "won goods are grey";
            }
        }
        // Every price line shows its pull's price; the main prize's name is the legend skin's.
        EXPECT_EQ(LabelAt(tab->p_info()->Owner(), "Price/Grid_Info/Line_03/Label_Gem"), "300");
        EXPECT_EQ(LabelAt(tab->p_info()->Owner(), "Price/Grid_Info/Line_01/Label_Title"),
                  LocalizationDB::Dynamic("DECIDED_PICKUP_PRICE_TABLE_COUNT_01"));
        EXPECT_FALSE(Shown(tab->p_info()->Owner())) << "the information panel starts closed";
        EXPECT_FALSE(Shown(tab->p_blockObj()));
    }
}

TEST_F(ConfirmedPickUpTabTest, APullRunsTheRouletteOverTheSlotsLeftThenTheResultThenRedrawsTheBoard)
{
    Give({1, 2, 3});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    Click(tab->Owner(), "Button_Gacha_One");
    Step(0.0);
    EXPECT_EQ(BoxText(), LocalizationDB::StringFormat("DECIDED_PICKUP_TRY_POPUP_DESC_01", "400"));
    EXPECT_EQ(BoxTitle(), LocalizationDB::Dynamic("DECIDED_PICKUP_TRY_POPUP_TITLE_01"));
    BoxCancel();
    EXPECT_EQ(Requested("/event/pickup/"), 0u) << "a cancelled confirmation sends nothing";

    Pull(tab);
    ASSERT_TRUE(PumpUntil([&] { return tab->p_isPlayEffect(); })) << logs->Text();
    EXPECT_TRUE(Shown(tab->p_blockObj()));
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->gem, 9600) << "the balance from the reply's header";
    // The back key is swallowed while the roulette runs.
    EXPECT_TRUE(tab->_OnBack());
    UI().OnBack();
    Step(0.0);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);

    // At least four seconds of roulette, then half a second on the won slot, then the result.
    RunFor(3.9);
    EXPECT_EQ(Result(), nullptr);
    ASSERT_TRUE(AwaitResult(tab)) << logs->Text();
    const std::vector<int32_t> trail = tab->p_rouletteTrail();
    ASSERT_GE(trail.size(), 6u) << "a tenth of a second at first, slowing to a second";
    EXPECT_EQ(trail.back(), 4) << "settles on the won slot, the next in slot order";
    for (size_t i = 0; i + 1 < trail.size(); ++i)
    {
        EXPECT_GE(trail[i], 4) << "the roulette never lights a won slot";
        if (i > 0)
        {
            EXPECT_NE(trail[i], trail[i - 1]) << "never the same slot twice in a row";
        }
    }
    EXPECT_EQ(std::set<int32_t>(trail.begin(), trail.end() - 1).size() > 2, true) << "the picks vary";

    // Grade "B": the second view and state; the button waits for the animation.
    Popup* popup = Result();
    EXPECT_EQ(popup->p_animator()->CurrentState(), "UIL_ConfirmedGet2");
    EXPECT_FALSE(Shown(popup->p_items()[0]->Owner()));
    EXPECT_TRUE(Shown(popup->p_items()[1]->Owner()));
    EXPECT_FALSE(Confirmable(popup));
    UI().OnBack();
    Step(0.0);
    EXPECT_NE(Result(), nullptr) << "the back key is swallowed before the button shows";
    ASSERT_TRUE(RunUntil([&] { return Confirmable(popup); }));
    EXPECT_EQ(Requested("/event/pickup/3"), 1u);

    Confirm(popup);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_FALSE(tab->p_isPlayEffect());
    EXPECT_FALSE(Shown(tab->p_blockObj()));
    EXPECT_EQ(Cleared(tab),
              (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    EXPECT_EQ(Price(tab), LocalizationDB::StringFormat("{0} 소모", "500"));
    EXPECT_EQ(QePlayerInfo::Instance().p_userPickUpEvents->front().rewardedIndexList,
              (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(ConfirmedPickUpTabTest, WithNineWonTheRouletteLightsTheOneSlotLeftAndTheLastPullLeavesTheTab)
{
    // The client counts nine won, the server eight: its answer keeps the event, so the roulette
    // runs, over the one slot the client has left.
    Give({1, 2, 3, 4, 5, 6, 7, 8, 9}, Board(), Prices(), {}, std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    Pull(tab);
    ASSERT_TRUE(AwaitResult(tab)) << logs->Text();
    std::vector<int32_t> trail = tab->p_rouletteTrail();
    ASSERT_GE(trail.size(), 2u);
    EXPECT_EQ(std::set<int32_t>(trail.begin(), trail.end() - 1), (std::set<int32_t>{10}));
    ASSERT_TRUE(RunUntil([&] { return Confirmable(Result()); }));
    Confirm(Result());

    // The real last pull: no roulette, the won slot for half a second, the legend view, then away.
    Give({1, 2, 3, 4, 5, 6, 7, 8, 9});
    tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    Pull(tab);
    ASSERT_TRUE(PumpUntil([&] { return tab->p_isPlayEffect(); })) << logs->Text();
    RunFor(0.4);
    EXPECT_EQ(Result(), nullptr);
    ASSERT_TRUE(RunUntil([] { return Result() != nullptr; }));
    EXPECT_EQ(tab->p_rouletteTrail(), (std::vector<int32_t>{10}));
    Popup* popup = Result();
    EXPECT_EQ(popup->p_animator()->CurrentState(), "UIL_ConfirmedGet1");
    EXPECT_TRUE(Shown(popup->p_items()[0]->Owner()));
    EXPECT_FALSE(Shown(popup->p_items()[1]->Owner()));
    EXPECT_FALSE(QePlayerInfo::Instance().IsActiveConfirmedPickUpEvent()) << "the lists are emptied at once";
    ASSERT_TRUE(RunUntil([&] { return Confirmable(popup); }));
    Confirm(popup);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);
    EXPECT_EQ(UI().p_curUIPart(), Part::L_Technology_Season) << "the draw screen picks another tab";
}

TEST_F(ConfirmedPickUpTabTest, AGoodsOwnedAlreadyIsRefundedInCreditAfterItsResult)
{
    // Slot 8 is the "S" skin 103, owned: the server refunds the grade's 50 credit.
    Give({1, 2, 3, 4, 5, 6, 7}, Board(), Prices(), {}, {},
         json::array({{{"unm", kMe}, {"ckt", 103}, {"own", true}}}));
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    Pull(tab);
    ASSERT_TRUE(AwaitResult(tab)) << logs->Text();
    Popup* popup = Result();
    EXPECT_EQ(popup->p_animator()->CurrentState(), "UIL_ConfirmedGet2")
        << "an \"S\" grade plays the common state";
    EXPECT_TRUE(Shown(popup->p_items()[1]->Owner()));
    ASSERT_TRUE(RunUntil([&] { return Confirmable(popup); }));
    QeUIL_RewardPopup* reward = QeUIPopupManager::Instance().p_reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(Shown(reward->Owner()));
    engine::SceneObject* desc = reward->Owner()->FindDescendant("Label_Desc");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->GetComponent<engine::ui::UILabel>()->Text(),
              LocalizationDB::StringFormat("DECIDED_PICKUP_REFUND_POPUP_01", 50));
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->credit, 50);
}

TEST_F(ConfirmedPickUpTabTest, RefusalsSendNothing)
{
    // An event whose end has passed while the tab is shown.
    Give({});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    QePlayerInfo::Instance().p_pickUpEvents->front().endDtm = kNow - 1s;
    Click(tab->Owner(), "Button_Gacha_One");
    Step(0.0);
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("DECIDED_PICKUP_EXPIRE_SP_01"));
    BoxOK();

    // A credit price beyond the balance: the gem shortage box, whose first button opens the shop.
    std::vector<PurchaseMethod> methods(10, PurchaseMethod::CREDIT);
    Give({}, Board(), Prices(), methods, {}, json::array(), 10000, 99);
    tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    Pull(tab);
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("보석부족"));
    BoxOK();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Shop_IAP);
    EXPECT_EQ(Requested("/event/pickup/"), 0u);
}

TEST_F(ConfirmedPickUpTabTest, ListsShorterOrLongerThanTheBoardAreCutToWhatItCanShow)
{
    // Three won but two prices: no price on the button, the pull refused, the lines past it empty.
    std::vector<Slot> board = Board();
    board.push_back({11, "1-GOLD", 900, "D", 1, 0.2f});
    board[0].prob = 0.7f;
    board[1].prob = 0.5f;
    Give({1, 2, 3}, board, {100, 200});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Price(tab), "");
    EXPECT_EQ(LabelAt(tab->p_info()->Owner(), "Price/Grid_Info/Line_02/Label_Gem"), "200");
    EXPECT_EQ(LabelAt(tab->p_info()->Owner(), "Price/Grid_Info/Line_03/Label_Gem"), "");
    EXPECT_EQ(LabelAt(tab->p_info()->Owner(), "Price/Grid_Info/Line_03/Label_Title"), "");
    Click(tab->Owner(), "Button_Gacha_One");
    Step(0.0);
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(logs->Contains("no price for pull 3")) << logs->Text();
    // The eleventh goods has no slot and no row; won chances of 1.3 leave every other goods at 0 %.
    EXPECT_EQ(tab->p_subItems().size(), 10u);
    for (const auto& slot : tab->p_subItems())
        EXPECT_NE(slot->p_pickUpEventGoods()->index, 11);
    EXPECT_EQ(Row(tab, 0, "Label_Third"), "0%");
    EXPECT_EQ(Requested("/event/pickup/"), 0u);
}

TEST_F(ConfirmedPickUpTabTest, APlayerWithoutAProgressListGetsOneMadeFromTheReply)
{
    Give({});
    QePlayerInfo::Instance().p_userPickUpEvents.reset();
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Price(tab), LocalizationDB::StringFormat("{0} 소모", "100"));
    Pull(tab);
    ASSERT_TRUE(AwaitResult(tab)) << logs->Text();
    ASSERT_TRUE(QePlayerInfo::Instance().p_userPickUpEvents.has_value());
    EXPECT_EQ(QePlayerInfo::Instance().p_userPickUpEvents->front().rewardedIndexList,
              (std::vector<int32_t>{1}));
    // The list before the pull was empty: the roulette ran over all ten slots.
    std::set<int32_t> lit(tab->p_rouletteTrail().begin(), tab->p_rouletteTrail().end());
    EXPECT_GT(lit.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return Confirmable(Result()); }));
    Confirm(Result());
    EXPECT_EQ(Price(tab), LocalizationDB::StringFormat("{0} 소모", "200")) << "the next visit prices pull 2";
}

TEST_F(ConfirmedPickUpTabTest, AFailedPullChangesNothingAndPlaysNothing)
{
    Give({1});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    server->Control("POST", "game/lobby/fail", {{"route", "/event/pickup/{id}"}, {"cod", 9302}});
    Pull(tab);
    ASSERT_TRUE(AwaitAnswer());
    RunFor(1.0);
    EXPECT_FALSE(tab->p_isPlayEffect());
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(QePlayerInfo::Instance().p_userPickUpEvents->front().rewardedIndexList,
              (std::vector<int32_t>{1}));
    EXPECT_EQ(Price(tab), LocalizationDB::StringFormat("{0} 소모", "200"));
}

TEST_F(ConfirmedPickUpTabTest, TheTipPanelTheSlotsDetailAndTheEventsEnd)
{
    Give({});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    QeUIL_LobbyGlobalUI* overlay = UI().p_lobbyGlobalUI();
    ASSERT_NE(overlay, nullptr);
    engine::SceneObject* bar = overlay->p_lobbyNaviBar()->Owner();

    // The tip opens the panel over the navigation bar; the back key closes it and brings the bar back.
    Click(tab->Owner(), "Button_Tip");
    EXPECT_TRUE(Shown(tab->p_info()->Owner()));
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_TRUE(tab->_OnBack());
    EXPECT_FALSE(Shown(tab->p_info()->Owner()));
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_FALSE(tab->_OnBack()) << "nothing left to close: the screen's own handling";

    // A skin's slot opens its detail in the buy dialog; a gold slot opens nothing.
    auto opened = []
    {
        QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
        return popup != nullptr && popup->Owner()->ActiveInHierarchy();
    };
    Click(tab->p_subItems()[0]->Owner(), "Button_Goods");
    Step(0.0);
    EXPECT_FALSE(opened());
    Click(tab->p_subItems()[7]->Owner(), "Button_Goods");
    Step(0.0);
    EXPECT_TRUE(opened()) << logs->Text();
    QeUIPopupManager::Instance().p_purchase()->Close();
    RunFor(0.5);

    // The countdown's end: the draw screen moves to a draw that is still on.
    clock->SetUtcNow(kNow + 25h);
    ASSERT_TRUE(RunUntil([&] { return UI().p_curUIPart() != Part::L_Technology_ConfirmedPickUp; }, 3.0));
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);
    EXPECT_EQ(UI().p_curUIPart(), Part::L_Technology_Season);
}

} // namespace
