// The draw screen as the lobby and other screens open it: the part rule through the hooks the
// screen installs, the load of the catalogue and the draw notices, the tabs shown, the free-draw
// dot; the season/pass view's prices, refusals, probability and preview panels and the way to the
// shop's gems; the exchanges' filter, list, closing time and owned goods.
#include "DrawFixture.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/draw/QeUIL_Technology_Item.h"
#include "lobby/shell/QeUIL_Tab.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "model/records/Character.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <gtest/gtest.h>

namespace
{
using namespace drawtest;
using namespace std::chrono_literals;

// Drives the draw screen through the screen manager against a test server. The tests put state
// into the shared singletons (player info, game tables, clock) and into the server, then open the
// screen or change its part, run frames, and read labels, boxes and visibility off the scene
// objects. Data has to be in place before the visit that should show it, because a view takes up
// its data when its part is entered. Several tests therefore leave for another part and come back
// to see new data.
class DrawScreenTest : public DrawFixture
{
protected:
    // Puts one pick-up event into the player info, with a window reaching a day to either side of
    // kNow, or takes the whole list away. Off means no list at all, not an empty one.
    static void PickUpRunning(bool running)
    {
        if (!running)
        {
            QePlayerInfo::Instance().p_pickUpEvents.reset();
            return;
        }
        PickUpApi::PickUpEvent event;
        event.eventId = 3;
        event.startDtm = kNow - 24h;
        event.endDtm = kNow + 24h;
        QePlayerInfo::Instance().p_pickUpEvents = std::vector<PickUpApi::PickUpEvent>{event};
    }
    // With one notice held the screen fills a part at once and sends no notice request, so a test
    // that calls this first can read the view after a single step. Tests of the load itself leave
    // it out or clear the list again.
    static void HoldNotices() { QePlayerInfo::Instance().p_gachaNotices = {DrawNotice("SEASON_ROULETTE")}; }
    QeUIL_Technology_SeasonAndIlvenne* View(QeUIL_Technology* screen) { return screen->p_seasonAndIlvenne(); }
    // Reads the price from the label below the named button, so "Button_Gacha_One" is looked up as
    // "Button_Gacha_One/Label_Money" from the view's own object.
    static std::string Price(QeUIL_Technology_SeasonAndIlvenne* view, const char* button)
    {
        return LabelAt(view->Owner(), std::string(button) + "/Label_Money");
    }
    // Reads one column of a row in the probability panel. The row and column names are joined to a
    // path such as "Info/UIL_Technology_GachaInfoItem_Epic/Label_Second", so renaming an object in
    // the layout breaks the lookup.
    static std::string Row(QeUIL_Technology_SeasonAndIlvenne* view, const char* row, const char* column)
    {
        return LabelAt(view->Owner(), std::string("Info/") + row + "/" + column);
    }
};

// Asks the screen manager which part a request would lead to and compares the answer. Requests
// fall down one order: pick-up, season, pass, then GorrinPoint, which has no schedule here. They
// do not climb back up: with the pass off and the season on, a request for the pass ends at
// GorrinPoint. Mileage and Credit are returned as asked, even with every draw off.
TEST_F(DrawScreenTest, ThePartRuleThroughTheScreensHooksPicksTheFirstDrawThatIsOn)
{
    using P = QeE_UI_PART;
    struct Case
    {
        const char* what;
        bool pickUp;
        // The season window is open at both ends: the draw is on while start < now < end. A start
        // or an end equal to kNow counts as off, and one second after the start counts as on.
        engine::UtcTime seasonStart;
        engine::UtcTime seasonEnd;
        bool passOn;
        std::vector<std::pair<P, P>> parts; // requested -> shown
    };
    const auto on = [](auto) { return true; };
    (void)on;
    // The requests differ from case to case because a case lists just the ones whose answer its
    // schedule decides. None stands for opening the screen without a wish, which gives the first
    // draw that is on.
    const std::vector<Case> cases{
        {"all on",
         true,
         kNow - 1h,
         kNow + 1h,
         true,
         {{P::None, P::L_Technology_ConfirmedPickUp},
          {P::L_Technology_ConfirmedPickUp, P::L_Technology_ConfirmedPickUp},
          {P::L_Technology_Season, P::L_Technology_Season},
          {P::L_Technology_Ilvenne, P::L_Technology_Ilvenne},
          {P::L_Technology_GorrinPoint, P::L_Technology_GorrinPoint},
          {P::L_Technology_Mileage, P::L_Technology_Mileage},
          {P::L_Technology_Credit, P::L_Technology_Credit}}},
        {"no pick-up",
         false,
         kNow - 1h,
         kNow + 1h,
         true,
         {{P::None, P::L_Technology_Season}, {P::L_Technology_ConfirmedPickUp, P::L_Technology_Season}}},
        {"season ends now",
         false,
         kNow - 1h,
         kNow,
         true,
         {{P::None, P::L_Technology_Ilvenne}, {P::L_Technology_Season, P::L_Technology_Ilvenne}}},
        {"season starts now",
         false,
         kNow,
         kNow + 1h,
         true,
         {{P::L_Technology_Season, P::L_Technology_Ilvenne}}},
        {"season a second in",
         false,
         kNow - 1s,
         kNow + 1h,
         false,
         {{P::L_Technology_Season, P::L_Technology_Season}}},
        {"pass off, season on",
         false,
         kNow - 1h,
         kNow + 1h,
         false,
         {{P::L_Technology_Ilvenne, P::L_Technology_GorrinPoint}}},
        {"both off",
         false,
         kNow - 2h,
         kNow - 1h,
         false,
         {{P::None, P::L_Technology_GorrinPoint},
          {P::L_Technology_ConfirmedPickUp, P::L_Technology_GorrinPoint},
          {P::L_Technology_Season, P::L_Technology_GorrinPoint},
          {P::L_Technology_Ilvenne, P::L_Technology_GorrinPoint},
          {P::L_Technology_Mileage, P::L_Technology_Mileage},
          {P::L_Technology_Credit, P::L_Technology_Credit}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PickUpRunning(c.pickUp);
        // A pass that is off gets a window from two hours to one hour before kNow, so it is a draw
        // that has ended, not one without a schedule.
        UseDrawTables(c.seasonStart, c.seasonEnd, c.passOn ? kNow - 1h : kNow - 2h,
                      c.passOn ? kNow + 1h : kNow - 1h);
        // EXPECT rather than ASSERT, so one wrong answer does not hide the others of the same
        // case. The trace and the part's name tell which request failed.
        for (const auto& [requested, shown] : c.parts)
            EXPECT_EQ(UI().CheckChangePart(QeE_UI_SCENE::L_Technology, requested), shown)
                << "asked for " << engine::Enum<P>::Name(requested);
    }
}

// Follows the request counts over four visits. Requested gives a running total, so the expected
// numbers grow: 1 after the first load, still 1 with notices held, then 2 and 3 while the held
// list is empty.
TEST_F(DrawScreenTest, HeldNoticesFillAtOnceAndAnEmptyListLoadsOnEveryVisit)
{
    // Both languages carry the same notice, so the load brings it whichever of the two is asked
    // for.
    nlohmann::json byLanguage = nlohmann::json::object();
    for (const char* language : {"Korean", "English"})
        byLanguage[language] =
            json::array({{{"id", 7}, {"typ", 4}, {"loc", "en"}, {"styp", "SEASON_ROULETTE"}}});
    server->Control("POST", "game/startup", {{"notices", byLanguage}});
    Shop({{"productIds", json::array({"season_1", "season_11"})}});

    // Nothing held: both loads, then the view of the part first asked for.
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Season);
    ASSERT_NE(screen, nullptr);
    // The view appears after the answers have arrived, which takes an unknown number of frames,
    // hence the pump with a condition instead of a fixed step.
    ASSERT_TRUE(PumpUntil([&] { return Shown(View(screen)); })) << logs->Text();
    EXPECT_EQ(Requested("/products/all"), 1u);
    EXPECT_EQ(Requested("/notices/GACHA/"), 1u);
    ASSERT_EQ(QePlayerInfo::Instance().p_gachaNotices.size(), 1u);
    EXPECT_EQ(QePlayerInfo::Instance().p_gachaNotices[0].subType, "SEASON_ROULETTE");

    // Held: the next tab fills at once, without a request.
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Credit);
    // One step and no pump: with notices held, the fill must not wait for an answer from the
    // server.
    Step(0.0);
    EXPECT_TRUE(Shown(screen->p_mileageAndCredit()));
    EXPECT_FALSE(Shown(View(screen)));
    EXPECT_EQ(Requested("/notices/GACHA/"), 1u);

    // An empty list held loads again on every visit.
    server->Control("POST", "game/startup",
                    {{"notices", {{"Korean", json::array()}, {"English", json::array()}}}});
    // An empty list is treated like no list. Without this line the notice from the first load
    // would still be held and the next visit would send nothing.
    QePlayerInfo::Instance().p_gachaNotices.clear();
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Season);
    // Waiting for the count alone would be too early, since the request is counted before its
    // answer fills the view. The view was hidden by the Credit visit, so seeing it again proves
    // the fill.
    ASSERT_TRUE(PumpUntil([&] { return Requested("/notices/GACHA/") == 2u && Shown(View(screen)); }));
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Mileage);
    // The second load brought an empty list as well, so this visit has nothing held either and
    // asks a third time.
    ASSERT_TRUE(
        PumpUntil([&] { return Requested("/notices/GACHA/") == 3u && Shown(screen->p_mileageAndCredit()); }));
    // One catalogue load for each of the three notice loads; the Credit visit, which had notices
    // held, added none.
    EXPECT_EQ(Requested("/products/all"), 3u) << "the catalogue comes with the notices";
}

// A failed notice load is the central error handling's: its box, the loading cover closed, the
// tab as it was; a tap on the same tab loads it again and fills it.
TEST_F(DrawScreenTest, AFailedNoticeLoadGoesToTheCentralHandlingAndItsTabLoadsAgain)
{
    // The screen is first filled from held notices, so no notice request has been sent yet and the
    // failing one below is the first to be counted.
    HoldNotices();
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Credit);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Shown(screen->p_mileageAndCredit()));

    // Emptying the list is what makes the coming tab change load, and so run into the failure.
    QePlayerInfo::Instance().p_gachaNotices.clear();
    server->Control("POST", "game/startup/fail", {{"route", "notices"}, {"status", 500}});
    Shop({});
    // Boxes raised earlier are dropped, so the count of one below belongs to this failure alone.
    presenter->boxes.clear();
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Season);
    // The request goes out before the failure comes back, so both the count and the box are
    // awaited.
    ASSERT_TRUE(PumpUntil([&] { return Requested("/notices/GACHA/") == 1u && !presenter->boxes.empty(); }))
        << logs->Text();
    EXPECT_EQ(presenter->boxes.size(), 1u) << "the central handling's box for a failing server";
    ASSERT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); })) << "the loading cover closes";
    EXPECT_FALSE(Shown(View(screen))) << "not filled by the failed load";
    EXPECT_TRUE(Shown(screen->p_mileageAndCredit())) << "the exchange view stays as it was";
    // The screen remembers the part it could not fill. The current part has already moved to
    // Season while the exchange view is still on show, and this value records that gap until a
    // later load succeeds.
    EXPECT_EQ(screen->p_unfilledPart(), std::optional<QeE_UI_PART>(QeE_UI_PART::L_Technology_Season));

    // The same tab again: the screen manager would take it for the part already shown.
    server->Control("POST", "game/startup",
                    {{"notices", {{"English", json::array({{{"id", 1}, {"typ", 4}}})}}}});
    // The tap goes through the tab's own button, since another ChangeScene to Season would count
    // as no change and load nothing.
    auto* tab = screen->TabObject(QeE_UI_PART::L_Technology_Season)->GetComponent<QeUITabButton>();
    ASSERT_NE(tab, nullptr);
    tab->_delayTime = 0.0f;
    tab->OnClick();
    ASSERT_TRUE(PumpUntil([&] { return Shown(View(screen)); })) << "the tab is loaded again";
    EXPECT_EQ(Requested("/notices/GACHA/"), 2u);
    // A successful fill clears the remembered part. If it stayed set, the screen would still count
    // the tab as unfilled.
    EXPECT_EQ(screen->p_unfilledPart(), std::nullopt);
    // Still the one box from the failure: the second load raised none.
    EXPECT_EQ(presenter->boxes.size(), 1u);
}

// The tab shows either the dot or its decoration, never both in a settled state. Zero and negative
// seconds both mean a free draw is ready, while a single second left does not.
TEST_F(DrawScreenTest, TheFreeDrawDotShowsBelowOneSecondLeft)
{
    HoldNotices();
    // The expected states alternate, so every later round has to change what the round before left
    // on the tab. Two equal rounds in a row could pass on the old state.
    for (const auto& [seconds, shows] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {-5, true}})
    {
        const bool dot = shows; // clang 14 captures no structured binding
        SCOPED_TRACE(seconds);
        server->Control("POST", "game/lobby", {{"remainFreeGrpRouletteTime", seconds}});
        // Going back to the lobby makes the next Open a new visit, which asks the server for the
        // remaining time again.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        // The count is taken before the screen opens, because the loop runs three times over one
        // running total. The wait below then looks for a new request and not an old one.
        const size_t asked = Requested("/users/remainFreeGrpRouletteTime");
        QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Mileage);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return Requested("/users/remainFreeGrpRouletteTime") > asked; }));
        engine::SceneObject* tab = screen->TabObject(QeE_UI_PART::L_Technology_GorrinPoint);
        ASSERT_NE(tab, nullptr);
        // The answer may come after any number of frames on a loaded machine: wait for it to show.
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                return Shown(tab->FindDescendant("Sprite_RedDot")) == dot &&
                       Shown(tab->FindDescendant("Sprite_Deco")) == !dot;
            }))
            << "the dot " << (dot ? "never shows" : "stays");
    }
}

TEST_F(DrawScreenTest, TabsFollowTheSchedulesAndTheSeasonTabComesBackOnceItsDrawIsOn)
{
    HoldNotices();
    // The season starts an hour from now and no pass window is given. The checks below show that
    // neither draw is on with these tables.
    UseDrawTables(kNow + 1h, kNow + 48h);
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Season);
    ASSERT_NE(screen, nullptr);
    // The screen manager reports the part the rule chose, not the part asked for, so the Season
    // request reads as GorrinPoint here.
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Technology_GorrinPoint);
    EXPECT_FALSE(Shown(screen->TabObject(QeE_UI_PART::L_Technology_Season)));
    EXPECT_FALSE(Shown(screen->TabObject(QeE_UI_PART::L_Technology_Ilvenne)));
    EXPECT_FALSE(Shown(screen->TabObject(QeE_UI_PART::L_Technology_ConfirmedPickUp)));
    for (QeE_UI_PART always : {QeE_UI_PART::L_Technology_GorrinPoint, QeE_UI_PART::L_Technology_Mileage,
                               QeE_UI_PART::L_Technology_Credit})
        EXPECT_TRUE(Shown(screen->TabObject(always)));
    EXPECT_FALSE(Shown(View(screen)));

    // Two hours later the season draw runs: the next visit shows its tab and fills its view.
    clock->SetUtcNow(kNow + 2h);
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    // The screen is reused between visits, so the tabs must be worked out again on each visit;
    // doing it once at creation would leave the season tab hidden for good.
    EXPECT_EQ(Open(QeE_UI_PART::None), screen) << "the same screen object";
    // With None requested the rule picks the first draw that is on. Two hours on, the season
    // window from one to 48 hours has begun, so it wins over GorrinPoint.
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Technology_Season);
    EXPECT_TRUE(Shown(screen->TabObject(QeE_UI_PART::L_Technology_Season)));
    EXPECT_TRUE(Shown(View(screen)));
}

TEST_F(DrawScreenTest, TheViewShowsBothPricesAndRefusesADrawOffSale)
{
    HoldNotices();
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Season);
    ASSERT_NE(screen, nullptr);
    QeUIL_Technology_SeasonAndIlvenne* view = View(screen);
    ASSERT_TRUE(Shown(view));
    // The expected text is built with the same localized format as the label, so the check
    // compares the amount, 300 for one draw and 3000 for eleven, and does not depend on the
    // language in use.
    EXPECT_EQ(Price(view, "Button_Gacha_One"), LocalizationDB::StringFormat("{0} 소모", 300));
    EXPECT_EQ(Price(view, "Button_Gacha_Eleven"), LocalizationDB::StringFormat("{0} 소모", 3000));
    EXPECT_TRUE(view->p_availableTime());

    // The eleven-draw taken off sale: both prices still shown, both buttons refused.
    Available({"season_1"});
    // Leaving for Credit and coming back makes the view take up the changed sale. Asking for
    // Season while it is shown would count as no change.
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Credit);
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Season);
    Step(0.0);
    EXPECT_EQ(Price(view, "Button_Gacha_Eleven"), LocalizationDB::StringFormat("{0} 소모", 3000));
    // One flag covers both buttons. It needs both products on sale, so taking season_11 away also
    // blocks the one-draw, though season_1 can still be had.
    EXPECT_FALSE(view->p_availableTime());
    for (const char* button : {"Button_Gacha_One", "Button_Gacha_Eleven"})
    {
        SCOPED_TRACE(button);
        Click(view->Owner(), button);
        Step(0.0);
        EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("판매 기간 종료"));
        // The box is closed before the next button is tried, so the text read in the next round
        // comes from that button's click.
        BoxOK();
    }
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);

    // Back on sale: the one-draw asks for confirmation.
    Available({"season_1", "season_11"});
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Credit);
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Season);
    Step(0.0);
    // With both products back the same click leads to the question before the draw, so the refusal
    // was not kept from the earlier visit.
    Click(view->Owner(), "Button_Gacha_One");
    Step(0.0);
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("TECH_SEASON&ILVENNE_ROULETTE_TRY_01"));
    EXPECT_EQ(BoxTitle(), LocalizationDB::Dynamic("알림"));
    BoxCancel();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology) << "cancel stays";
}

TEST_F(DrawScreenTest, TooFewGemsLeadToTheShopsGemTabOnOk)
{
    HoldNotices();
    // One gem short of the 300 a single draw costs, the closest amount that must still be refused.
    QePlayerInfo::Instance().p_user()->gem = 299;
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Season);
    ASSERT_NE(screen, nullptr);
    Click(View(screen)->Owner(), "Button_Gacha_One");
    Step(0.0);
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("보석부족"));
    // Cancel is tried first because it stays on the screen; OK leaves for the shop and would end
    // the test there.
    BoxCancel();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);

    Click(View(screen)->Owner(), "Button_Gacha_One");
    Step(0.0);
    BoxOK();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Shop_IAP);
}

TEST_F(DrawScreenTest, TheProbabilityPanelSumsTheBandsAndListsEveryGoodsBestFirst)
{
    HoldNotices();
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Season);
    ASSERT_NE(screen, nullptr);
    QeUIL_Technology_SeasonAndIlvenne* view = View(screen);
    view->OnClick_Btn_Info();
    Step(0.0);
    ASSERT_TRUE(Shown(view->Owner()->Find("Info")));
    EXPECT_TRUE(Shown(view->Owner()->Find("Button_Back")));
    // A band is the sum of its grades' chances. SS and S make the top band, 0.5% + 1.5% = 2%; A
    // alone makes the 8%; B, C and D make 40% + 30% + 20% = 90%. The third column joins the band's
    // numbers in rising order.
    EXPECT_EQ(Row(view, "UIL_Technology_GachaInfoItem_Legend", "Label_Second"), "2%");
    EXPECT_EQ(Row(view, "UIL_Technology_GachaInfoItem_Legend", "Label_Third"), "50, 100");
    EXPECT_EQ(Row(view, "UIL_Technology_GachaInfoItem_Legend", "Label_First"),
              LocalizationDB::Dynamic("전설"));
    EXPECT_EQ(Row(view, "UIL_Technology_GachaInfoItem_Epic", "Label_Second"), "8%");
    EXPECT_EQ(Row(view, "UIL_Technology_GachaInfoItem_Epic", "Label_Third"), "20");
    EXPECT_EQ(Row(view, "UIL_Technology_GachaInfoItem_Rare", "Label_Second"), "90%");
    EXPECT_EQ(Row(view, "UIL_Technology_GachaInfoItem_Rare", "Label_Third"), "1, 3, 5");
    // The Info row is the heading of the panel: its second column holds the caption for the
    // chances, not a value.
    EXPECT_EQ(Row(view, "UIL_Technology_GachaInfoItem_Info", "Label_Second"),
              LocalizationDB::Dynamic("획득 확률"));

    // The goods list in the table's own order, which the sort has rewritten: best grade first.
    const RouletteData* row = GameDB::product->FindRouletteData("SEASON_ROULETTE");
    ASSERT_NE(row, nullptr);
    std::vector<std::string> grades;
    for (const RoulettePmf& line : row->pmf)
        grades.push_back(line.goods.rouletteGoodsGrade.grade);
    EXPECT_EQ(grades, (std::vector<std::string>{"SS", "S", "A", "B", "C", "D"}));
    engine::SceneObject* list = view->Owner()->Find("Info/ScrollView/Table");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> chances;
    // Lines that are switched off are passed over, so the list compared is what the player sees.
    for (engine::SceneObject* line : list->Children())
        if (line->ActiveSelf())
            chances.push_back(LabelAt(line, "Label_Third"));
    // Single goods are shown with two decimals, while the bands above are shown as whole
    // percentages. The order matches the grades from SS down to D, which does not follow the size
    // of the chance: 40% stands before 30% and 20%.
    EXPECT_EQ(chances, (std::vector<std::string>{"0.50%", "1.50%", "8.00%", "40.00%", "30.00%", "20.00%"}));

    // The back key closes the panel and is consumed; a second one is not.
    EXPECT_TRUE(screen->OnBack());
    EXPECT_FALSE(Shown(view->Owner()->Find("Info")));
    EXPECT_FALSE(Shown(view->Owner()->Find("Button_Back")));
    EXPECT_FALSE(view->CheckOnBack());
}

TEST_F(DrawScreenTest, ThePanelsRefuseADrawWithoutItsOneDrawProductOrTable)
{
    HoldNotices();
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Season);
    ASSERT_NE(screen, nullptr);
    // The eleven-draw stays on sale and the one-draw does not. The preview depends on the
    // one-draw's product, so it has to refuse although the draw can partly be had.
    Available({"season_11"});
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Credit);
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Season);
    Step(0.0);
    View(screen)->OnClick_Btn_Preview();
    Step(0.0);
    // The preview answers with the same end-of-sale text as the draw buttons, and the box takes
    // the place of the panel.
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("판매 기간 종료"));
    EXPECT_FALSE(Shown(View(screen)->Owner()->Find("Preview"))) << "the preview stays closed";
}

TEST_F(DrawScreenTest, ThePreviewGroupsGoodsByKindInItsOrder)
{
    // The chances are all equal, so the resulting order can come just from kind, limit, grade and
    // place in the table. The kinds are mixed, and the furniture that must come last stands first.
    std::vector<RoulettePmf> pmf{
        {Drawn(GoodsType::FURNITURE, "F1", "B"), 0.1},
        {Drawn(GoodsType::CHARACTER_SKIN, "201", "A"), 0.1},
        {Drawn(GoodsType::LIVE2D_SKIN, "202", "B", 0, true), 0.1},
        {Drawn(GoodsType::CHARACTER_SKIN, "203", "SS"), 0.1},
        {Drawn(GoodsType::LIVE2D_SKIN, "204", "S"), 0.1},
        {Drawn(GoodsType::CHARACTER_VOICE, "V1", "B"), 0.1},
        {Drawn(GoodsType::LIVE2D_SKIN_TICKET, "205", "B"), 0.1},
        {Drawn(GoodsType::FURNITURE, "F2", "SS"), 0.1},
        {Drawn(GoodsType::AVATAR, "9", "C"), 0.1},
        {Drawn(GoodsType::AVATAR, "8", "S", 0, true), 0.1},
    };
    // The grouping is a static function of the table's lines, so it can be checked without opening
    // a screen.
    const auto groups = QeUIL_Technology_SeasonAndIlvenne::PreviewGroups(pmf);
    // The groups are flattened to pairs of kind and codes, so one comparison covers the groups,
    // their order and the goods in them.
    std::vector<std::pair<GoodsType, std::vector<std::string>>> shown;
    for (const auto& group : groups)
    {
        std::vector<std::string> codes;
        for (const RouletteGoods& goods : group.rouletteGoods)
            codes.push_back(*goods.goodsCode);
        shown.emplace_back(group.goodsType, codes);
    }
    // The number before the dash follows the goods' own kind, not the group's: 202 is a live skin
    // and stays "5-202" among the skins. Limit beats grade, so 202 with grade B comes before 203
    // with SS and 201 with A. Avatar 8 leads avatar 9 on both counts.
    const std::vector<std::pair<GoodsType, std::vector<std::string>>> expected{
        // The limited live skin joins the skins and comes first; then the better grade.
        {GoodsType::CHARACTER_SKIN, {"5-202", "4-203", "4-201"}},
        // A live skin not limited is listed with the live tickets; a ticket itself and a voice are not shown.
        {GoodsType::LIVE2D_SKIN_TICKET, {"5-204"}},
        {GoodsType::AVATAR, {"22-8", "22-9"}},
        // Furniture keeps the table's order.
        {GoodsType::FURNITURE, {"16-F1", "16-F2"}},
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(DrawScreenTest, TheExchangeFilterOffersTheKindsOnSaleAndKeepsSkinsTogether)
{
    using Entries = std::vector<std::pair<int64_t, std::string>>;
    // Turns the filter's entries into plain pairs of number and text that can be compared whole.
    // Number 0 is the entry that shows everything.
    auto entries = [](PurchaseMethod method)
    {
        Entries out;
        for (const auto& entry : QeUIL_Technology_MileageAndCredit::DropDownEntries(method))
            out.emplace_back(entry.type.Number(), entry.text);
        return out;
    };
    // Lists the product ids left by a filter, in the order the exchange would show them.
    auto ids = [](PurchaseMethod method, GoodsType type)
    {
        std::vector<std::string> out;
        for (const Product& product : QeUIL_Technology_MileageAndCredit::FilteredProducts(method, type))
            out.push_back(product.productId);
        return out;
    };
    const auto all = LocalizationDB::Dynamic("전체 보기");
    // Credit: a skin and a live skin, one entry for both.
    EXPECT_EQ(entries(PurchaseMethod::CREDIT), (Entries{{0, all},
                                                        {static_cast<int64_t>(GoodsType::CHARACTER_SKIN),
                                                         LocalizationDB::Dynamic("한정 스킨")}}));
    EXPECT_EQ(ids(PurchaseMethod::CREDIT, GoodsType::CHARACTER_SKIN),
              (std::vector<std::string>{"credit_live", "credit_skin"}));

    // Only a live skin: its own entry, which lists both skin kinds; a booster sorts first and shows all;
    // two products of one kind by id.
    auto table = std::make_shared<ProductDB>(*GameDB::product);
    table->products.push_back(Sold("credit_boost", PurchaseMethod::CREDIT, 10.0f, GoodsType::BOOSTER, "B1"));
    table->products.push_back(
        Sold("credit_live_b", PurchaseMethod::CREDIT, 10.0f, GoodsType::LIVE2D_SKIN, "104"));
    table->products.push_back(
        Sold("credit_live_a", PurchaseMethod::CREDIT, 10.0f, GoodsType::LIVE2D_SKIN, "105"));
    GameDB::product = table;
    // credit_skin is left out of the sale, so live skins are the one skin kind left. That is what
    // turns the shared skin entry into an entry for live skins.
    Available({"credit_live", "credit_boost", "credit_live_b", "credit_live_a"});
    EXPECT_EQ(entries(PurchaseMethod::CREDIT),
              (Entries{{0, all},
                       {static_cast<int64_t>(GoodsType::BOOSTER),
                        LocalizationDB::Dynamic("GoodsType/Name/BOOSTER")},
                       {static_cast<int64_t>(GoodsType::LIVE2D_SKIN),
                        LocalizationDB::Dynamic("GoodsType/Name/LIVE2D_SKIN")}}));
    // credit_live_b was added to the table before credit_live_a, yet comes after it, so the order
    // is by id. The plain credit_live comes first because it is the beginning of both longer ids.
    EXPECT_EQ(ids(PurchaseMethod::CREDIT, GoodsType::LIVE2D_SKIN),
              (std::vector<std::string>{"credit_live", "credit_live_a", "credit_live_b"}));
    // Filtering by booster does not narrow the list: the live skins are in it too, and the result
    // equals that of NONE.
    EXPECT_EQ(ids(PurchaseMethod::CREDIT, GoodsType::BOOSTER),
              (std::vector<std::string>{"credit_boost", "credit_live", "credit_live_a", "credit_live_b"}));
    EXPECT_EQ(ids(PurchaseMethod::CREDIT, GoodsType::NONE),
              (std::vector<std::string>{"credit_boost", "credit_live", "credit_live_a", "credit_live_b"}));
}

TEST_F(DrawScreenTest, TheMileageExchangeCountsDownWithADayLeftAndSaysItClosesWithLess)
{
    HoldNotices();
    struct Case
    {
        const char* what;
        engine::UtcTime seasonEnd;
        bool passOn;
        bool counting;
    };
    // The limit is a full day, inclusive: exactly 24 hours left still counts down, 23 hours shows
    // the closing text. With the season over, a running pass supplies the time instead, and its 48
    // hours are enough to count.
    const std::vector<Case> cases{
        {"a day left", kNow + 24h, false, true},
        {"23 hours left", kNow + 23h, false, false},
        {"season off, pass on for two days", kNow - 1h, true, true},
        {"both off", kNow - 1h, false, false},
    };
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Credit);
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The season began two days ago in every case, so its end alone decides whether it is on.
        // A pass that is off ended half an hour ago.
        UseDrawTables(kNow - 48h, c.seasonEnd, kNow - 1h, c.passOn ? kNow + 48h : kNow - 30min);
        Available({"mileage_skin", "mileage_gold"});
        // Credit comes first so that the change to Mileage is a real one in every round and the
        // time is worked out from the new tables.
        UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Credit);
        UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Mileage);
        Step(0.0);
        auto* time = screen->p_mileageAndCredit()->Owner()->Find("Label_Time");
        ASSERT_NE(time, nullptr);
        auto* label = time->GetComponent<QeUIL_ExpiredTimeLabel>();
        ASSERT_TRUE(Shown(time));
        EXPECT_EQ(label->IsCounting(), c.counting);
        if (!c.counting)
        {
            // The countdown and the text label sit on the same object. When nothing is counted,
            // the label carries the fixed closing text instead of a time.
            EXPECT_EQ(time->GetComponent<engine::ui::UILabel>()->Text(),
                      LocalizationDB::Dynamic("TECH_SEASON&ILVENNE_ROULETTE_EXFIRED"));
        }
    }
    // The credit exchange shows no time.
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Credit);
    Step(0.0);
    // Both exchanges share one view, so the time left visible by the Mileage visit has to be
    // hidden again for Credit.
    EXPECT_FALSE(Shown(screen->p_mileageAndCredit()->Owner()->Find("Label_Time")));
}

TEST_F(DrawScreenTest, AGoodsCellShowsItsPriceOrTheOwnedMarkByWhatThePlayerHas)
{
    // Skin 102 is not owned but its live version is active. The ticket for it therefore counts as
    // owned, while the live skin and the plain skin of the same number can still be bought. Skin
    // 103 is the plain owned case.
    Varnholt::Model::CharacterSkin live;
    live.characterSkinType = 102;
    live.owned = false;
    live.activeLive2D = true;
    Varnholt::Model::CharacterSkin owned;
    owned.characterSkinType = 103;
    owned.owned = true;
    QePlayerInfo::Instance().p_characterSkins = std::vector<Varnholt::Model::CharacterSkin>{live, owned};
    struct Case
    {
        Product product;
        QeUIL_Technology_Item::State state;
    };
    const std::vector<Case> cases{
        // Active as a live skin though not owned: the ticket is owned.
        {Sold("t", PurchaseMethod::CREDIT, 10.0f, GoodsType::LIVE2D_SKIN_TICKET, "102"),
         QeUIL_Technology_Item::State::ALREADY_HAVE},
        {Sold("l", PurchaseMethod::CREDIT, 10.0f, GoodsType::LIVE2D_SKIN, "102"),
         QeUIL_Technology_Item::State::PURCHASE_ABLE},
        {Sold("s", PurchaseMethod::CREDIT, 10.0f, GoodsType::CHARACTER_SKIN, "103"),
         QeUIL_Technology_Item::State::ALREADY_HAVE},
        {Sold("s2", PurchaseMethod::CREDIT, 10.0f, GoodsType::CHARACTER_SKIN, "102"),
         QeUIL_Technology_Item::State::PURCHASE_ABLE},
        {Sold("g", PurchaseMethod::MILEAGE, 50.0f, GoodsType::ASSET, "GOLD"),
         QeUIL_Technology_Item::State::PURCHASE_ABLE},
    };
    auto cell = QeResourceManager::Instance().LoadPrefab("UIL_Technology_Item", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(cell, nullptr);
    engine::SceneObject* object = cell->Instantiate();
    auto* item = object->GetComponent<QeUIL_Technology_Item>();
    ASSERT_NE(item, nullptr);
    // Init runs once, before any data. The same cell then takes all the cases in turn, so a label
    // or icon left over from the case before would be noticed.
    item->Init();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.product.productId);
        // The cell is handed a pointer to the product wrapped in std::any, not a copy. std::any
        // matches exact types, so the const in the pointer type matters, and the product has to
        // outlive its use by the cell.
        item->SetData(std::any(&c.product));
        EXPECT_EQ(item->p_state(), c.state);
        const bool owned = c.state == QeUIL_Technology_Item::State::ALREADY_HAVE;
        EXPECT_EQ(LabelAt(object, "Label_Desc"), owned ? LocalizationDB::Dynamic("보유중") : std::string());
        // The price is a float in the table but is shown without a fraction: 10.0f reads "10". An
        // owned product has its price and icon taken away and the owned text put in.
        EXPECT_EQ(LabelAt(object, "Label_Price"),
                  owned ? std::string() : std::to_string(static_cast<int>(c.product.price)));
        EXPECT_EQ(Shown(object->Find("Sprite_PriceIcon")), !owned);
    }
    // A draw's goods: its limit text, no price.
    const RouletteGoods limited = Drawn(GoodsType::CHARACTER_SKIN, "102", "SS", 100, true);
    item->SetData(std::any(&limited));
    EXPECT_EQ(LabelAt(object, "Label_Desc"), LocalizationDB::Dynamic("기간 한정"));
    EXPECT_EQ(LabelAt(object, "Label_Price"), "");
    const RouletteGoods ticket = Drawn(GoodsType::LIVE2D_SKIN_TICKET, "102", "B");
    item->SetData(std::any(&ticket));
    EXPECT_EQ(LabelAt(object, "Label_Desc"), LocalizationDB::Dynamic("특별 상품"));
    EXPECT_TRUE(Shown(object->Find("Sprite_LiveTag")));
    // Anything else leaves the cell cleared.
    item->SetData(std::any(42));
    EXPECT_EQ(LabelAt(object, "Label_Name"), "");
    EXPECT_EQ(item->p_state(), QeUIL_Technology_Item::State::NONE);
}

TEST_F(DrawScreenTest, ThePreviewsGroupRowsMakeTheCellsTheyNeedAndHideTheRest)
{
    HoldNotices();
    QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_Season);
    ASSERT_NE(screen, nullptr);
    QeUIL_Technology_SeasonAndIlvenne* view = View(screen);
    view->OnClick_Btn_Preview();
    Step(0.0);
    ASSERT_TRUE(Shown(view->Owner()->Find("Preview")));
    engine::SceneObject* list = view->Owner()->Find("Preview/ScrollView/Table");
    ASSERT_NE(list, nullptr);
    // Every cell a row has made appears in the result, the inactive ones as "hidden". The size
    // thus counts the cells that exist, and the text tells which are in use.
    auto cells = [](engine::SceneObject* row)
    {
        std::vector<std::string> names;
        for (engine::SceneObject* cell : row->Find("Table/Grid_Item")->Children())
            names.push_back(cell->ActiveSelf() ? LabelAt(cell, "Label_Name") : std::string("hidden"));
        return names;
    };
    // The rows are found by their place in the group order: skins come first, so they are Group0,
    // and the avatars follow as Group1.
    engine::SceneObject* skins = list->Find("UIL_Technology_Item_Group0");
    engine::SceneObject* avatars = list->Find("UIL_Technology_Item_Group1");
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(avatars, nullptr);
    EXPECT_EQ(LabelAt(skins, "Table/Label"), LocalizationDB::Dynamic("한정 스킨"));
    // The warning line belongs to the skins; the avatar row below has the same label but switched
    // off.
    EXPECT_TRUE(skins->Find("Table/Label_Warn")->ActiveSelf());
    EXPECT_EQ(LabelAt(skins, "Table/Label_Warn"), LocalizationDB::Dynamic("한정 스킨 주의사항"));
    EXPECT_EQ(cells(skins).size(), 2u);
    EXPECT_EQ(LabelAt(avatars, "Table/Label"), LocalizationDB::Dynamic("GoodsType/Name/AVATAR"));
    EXPECT_FALSE(avatars->Find("Table/Label_Warn")->ActiveSelf());
    EXPECT_EQ(cells(avatars).size(), 1u);

    // The same row given fewer goods keeps its cells and hides the surplus.
    auto* row = skins->GetComponent<QeUIL_Technology_Item_Group>();
    ASSERT_NE(row, nullptr);
    // Passed by pointer like the goods of a cell, so this local has to stay alive while the row
    // uses it.
    const QeUIL_Technology_Item_Group::GroupData one{GoodsType::CHARACTER_SKIN,
                                                     {Drawn(GoodsType::CHARACTER_SKIN, "103", "S", 50)}};
    row->SetData(std::any(&one));
    const std::vector<std::string> shown = cells(skins);
    // Two cells although one goods was given: the surplus cell is kept for later use. ASSERT,
    // because the next lines index into the list.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], "hidden");
    EXPECT_EQ(shown[1], "hidden");

    // Closing the preview consumes the back request, in the same way as for the probability panel.
    EXPECT_TRUE(view->CheckOnBack());
    EXPECT_FALSE(Shown(view->Owner()->Find("Preview")));
}

TEST_F(DrawScreenTest, AnExchangeCellOpensTheBuyDialogAndAnEmptyOneDoesNothing)
{
    RegisterCharacterComponents();
    auto cell = QeResourceManager::Instance().LoadPrefab("UIL_Technology_Item", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(cell, nullptr);
    engine::SceneObject* object = cell->Instantiate();
    auto* item = object->GetComponent<QeUIL_Technology_Item>();
    ASSERT_NE(item, nullptr);
    item->Init();
    // The dialog counts as closed both when it has not been made yet and when it exists but is
    // inactive. The null check has to come first, since the second half goes through the pointer.
    auto opened = []
    {
        return QeUIPopupManager::Instance().p_purchase() != nullptr &&
               QeUIPopupManager::Instance().p_purchase()->Owner()->ActiveInHierarchy();
    };

    item->SetData(std::any(42));
    item->OnClickCell();
    Step(0.0);
    EXPECT_FALSE(opened()) << "an empty cell opens nothing";

    // A named local rather than a temporary, because the cell receives its address and the click
    // comes after SetData has returned.
    const Product gold = Sold("mileage_gold", PurchaseMethod::MILEAGE, 50.0f, GoodsType::ASSET, "GOLD", 1000);
    item->SetData(std::any(&gold));
    item->OnClickCell();
    Step(0.0);
    // ASSERT here, because the check after it uses the dialog without testing for null.
    ASSERT_TRUE(opened()) << logs->Text();
    EXPECT_TRUE(QeUIPopupManager::Instance().p_purchase()->IsPurchaseShown())
        << "a product is offered for sale";
}

} // namespace
