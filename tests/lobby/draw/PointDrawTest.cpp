// The point draw against the test server on the virtual clock: the tab's countdown to the free
// card, the free card drawn through its own request and the paid draws bought, the cards turned by
// hand and all at once with one sound sequence, a duplicate's refund, the reward popup and the
// all-given box, the OK step and the back key before and after it, a draw that brings no result
// and a reply that comes after the reveal was left, and the shortage box.
#include "DrawFixture.h"
#include "data/lookups/GoodsLookups.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UILabel.h"
#include "lobby/draw/QeUIL_TechnologyGorrinPoint.h"
#include "lobby/draw/QeUIL_TechnologyPart_GorrinPoint.h"
#include "model/TextRows.h"
#include "model/state/QeInvenManager.h"
#include "support/SoundRig.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIPopupManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace drawtest;
using Tab = QeUIL_TechnologyPart_GorrinPoint;
using Reveal = QeUIL_TechnologyGorrinPoint;
using Card = QeUIL_TechnologyGorrinPoint_Item;
using State = Card::QeE_STATE;
using Fx = QeE_SOUND_FX_TYPE;

// One card of a reply, by its wire keys: the goods, its grade, the points a duplicate refunds.
json CardJson(const char* code, int amount, const char* grade, bool duplicate = false, int refund = 0)
{
    // The refund goes inside the goods record while the duplicate flag stands beside it, so a
    // refunding card needs both arguments. The defaults give a new card that refunds nothing.
    return {{"rgs",
             {{"c", code},
              {"a", amount},
              {"rgg", {{"grd", grade}, {"crd", 0}}},
              {"slm", false},
              {"rfg", refund}}},
            {"rdp", duplicate},
            {"cbr", 1}};
}

// Adds to the shared draw fixture what the point draw needs: a sound rig, the two point products
// and an account with 1000 points. Its helpers bring a test from the lobby to a reveal whose cards
// can be turned.
class PointDrawTest : public DrawFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below build on it: the sound rig takes its
        // world, and the product table is dereferenced to be copied.
        DrawFixture::SetUp();
        sound = std::make_unique<SoundRig>(world);
        // The loaded table is copied, extended and then swapped in whole, so its other products
        // stay on sale beside the two added here.
        auto table = std::make_shared<ProductDB>(*GameDB::product);
        // The price and the last number belong together: 100 points for one card here, 550 for six
        // below. The countdown test expects both prices on the tab's buttons, and the balance
        // checks count with them.
        table->products.push_back(
            Sold("grp_1", PurchaseMethod::GORRINPOINT, 100.0f, GoodsType::ROULETTE, "GORRINPOINT", 1));
        table->products.push_back(
            Sold("grp_6", PurchaseMethod::GORRINPOINT, 550.0f, GoodsType::ROULETTE, "GORRINPOINT", 6));
        GameDB::product = std::move(table);
        // Enough for either draw: the six cards leave 1000 - 550 = 450. The shortage test lowers
        // the balance itself.
        QePlayerInfo::Instance().p_user()->gorrinPoint = 1000;
        QePlayerInfo::Instance().p_gachaNotices = {DrawNotice("SEASON_ROULETTE")};
    }
    void TearDown() override
    {
        // The rig was built on the fixture's world, so it is released before the base class takes
        // that world down.
        sound.reset();
        DrawFixture::TearDown();
    }

    // The lobby's free-card timer at `seconds`, with the free cards the server answers in turn.
    static void FreeTimer(int seconds, json cards = json::array())
    {
        // Zero seconds makes the card free at once. A test that never draws a free card can leave
        // the list empty. The timer has to be set before the tab opens, because the tab asks for
        // it while opening.
        server->Control(
            "POST", "game/lobby",
            {{"remainFreeGrpRouletteTime", seconds}, {"freeGrpRouletteResults", std::move(cards)}});
    }
    // The point tab, shown and past its time request.
    Tab* OpenTab()
    {
        // Requests are counted over the whole test, so the count is taken before the scene opens
        // and the wait below looks for two more than that.
        const size_t asked = Requested("/users/remainFreeGrpRouletteTime");
        QeUIL_Technology* screen = Open(QeE_UI_PART::L_Technology_GorrinPoint);
        if (screen == nullptr)
            return nullptr;
        // The part list is indexed by the enum's value. The cast gives null when the slot is empty
        // or holds another part, and the callers assert on that null.
        auto* tab = dynamic_cast<Tab*>(
            screen->UIPartList[static_cast<int>(QeE_UI_PART::L_Technology_GorrinPoint)].Get());
        EXPECT_NE(tab, nullptr);
        // A failed EXPECT lets the function run on, and ASSERT cannot be used where a value is
        // returned, so null is handed back explicitly.
        if (tab == nullptr)
            return nullptr;
        // The screen asks once for its dot, the tab once for its countdown.
        EXPECT_TRUE(PumpUntil([&] { return Requested("/users/remainFreeGrpRouletteTime") >= asked + 2; }));
        // The tab's answer: free, or a countdown written.
        EXPECT_TRUE(
            PumpUntil([&] { return tab->p_isFree() || !TabLabel(tab, "FreeGachaInfo/Label_Time").empty(); }));
        return tab;
    }
    static std::string TabLabel(Tab* tab, const std::string& path) { return LabelAt(tab->Owner(), path); }
    static bool TabShows(Tab* tab, const std::string& path) { return Shown(tab->Owner()->Find(path)); }
    // Confirms the draw of the button: the reveal scene, or null.
    Reveal* Draw(Tab* tab, const char* button)
    {
        // The button only brings up a confirmation box; the OK sends the draw. The reveal scene is
        // entered at once, before the reply, so the returned scene can still be without results.
        Click(tab->Owner(), button);
        Step(0.0);
        EXPECT_TRUE(BoxShown());
        BoxOK();
        return UI().p_technologyGorrinPointUI();
    }
    // Waits until the reveal holds its results and every card has become ready.
    void AwaitCards(Reveal* reveal)
    {
        // The results come from the server, so they are waited for first; the cards then need a
        // moment of virtual time before they can be turned. A draw that is refused would never get
        // past this wait.
        ASSERT_TRUE(PumpUntil([&] { return !reveal->p_results().empty(); })) << logs->Text();
        RunFor(0.7);
        for (Card* card : reveal->p_items())
            ASSERT_EQ(card->p_state(), State::Ready);
    }
    static size_t Count(const std::vector<Fx>& effects, Fx fx)
    {
        // Counts how often one effect was started, so that a test can tell a single sound sequence
        // from one for each card.
        return static_cast<size_t>(std::count(effects.begin(), effects.end(), fx));
    }
    static bool Owns(const char* lantern)
    {
        // The inventory is asked by goods type and bare name, so the type prefix of the wire code
        // is left out: "19-LANTERN_MOON_01" is looked up as "LANTERN_MOON_01".
        return QePlayerInfo::Instance().p_invenManager()->GetInvenGoods(GoodsType::LANTERN, lantern) !=
               nullptr;
    }
    static std::string CardName(Card* card) { return LabelAt(card->Owner(), "Label_Name"); }
    static QeUIL_RewardPopup* RewardShown()
    {
        // Gives the first open popup of the reward type, or null when none is open, which lets a
        // test check that the popup came at all.
        for (QeUIPopup* popup : QeUIPopupManager::Instance().ActivePopups())
            if (auto* reward = dynamic_cast<QeUIL_RewardPopup*>(popup))
                return reward;
        return nullptr;
    }

    // Held by pointer so that set-up can build it after the world exists and tear-down can release
    // it before the world goes.
    std::unique_ptr<SoundRig> sound;
};

// Covers the three ways the tab can open: free at once, under a day to wait and over a day. 90000
// seconds are 25 hours, and the label drops the full day and shows 01:00:00.
TEST_F(PointDrawTest, TheCountdownRunsToTheFreeCardAndShowsOnlyTheHoursOfTheDay)
{
    struct Case
    {
        int seconds;
        // The label expected right after opening; null stands for the case in which the card is
        // free and no countdown is shown.
        const char* first;
    };
    for (const Case& c : std::vector<Case>{{0, nullptr}, {90, "00:01:30"}, {90000, "01:00:00"}})
    {
        SCOPED_TRACE(c.seconds);
        FreeTimer(c.seconds);
        // Going back to the lobby makes the next opening a fresh one, which asks for the time
        // again and so picks up this case's timer.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Tab* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(TabLabel(tab, "Button_Gacha_One/Price/Label_Money"), "100");
        EXPECT_EQ(TabLabel(tab, "Button_Gacha_Six/Label_Money"), "550");
        if (c.first == nullptr)
        {
            // Free at once: the free label in place of the price and the countdown panel.
            EXPECT_TRUE(tab->p_isFree());
            EXPECT_TRUE(TabShows(tab, "Button_Gacha_One/Label_Free"));
            EXPECT_FALSE(TabShows(tab, "Button_Gacha_One/Price"));
            EXPECT_FALSE(TabShows(tab, "FreeGachaInfo"));
            continue;
        }
        EXPECT_FALSE(tab->p_isFree());
        EXPECT_TRUE(TabShows(tab, "FreeGachaInfo"));
        EXPECT_TRUE(TabShows(tab, "Button_Gacha_One/Price"));
        EXPECT_EQ(TabLabel(tab, "FreeGachaInfo/Label_Time"), c.first);
        // The 90 second case alone is run down to the free card; for 25 hours the opening label is
        // all that is checked.
        if (c.seconds != 90)
            continue;
        // The extra half second keeps the checks away from the moment of a tick. After 60.5
        // seconds sixty steps are done and 30 remain, after 89.5 one remains, and at 90.5 the
        // ninetieth step has made the card free.
        RunFor(60.5);
        EXPECT_EQ(TabLabel(tab, "FreeGachaInfo/Label_Time"), "00:00:30");
        RunFor(29.0);
        EXPECT_EQ(TabLabel(tab, "FreeGachaInfo/Label_Time"), "00:00:01");
        EXPECT_FALSE(tab->p_isFree());
        RunFor(1.0);
        EXPECT_TRUE(tab->p_isFree()) << "free after ninety one-second steps";
        EXPECT_TRUE(TabShows(tab, "Button_Gacha_One/Label_Free"));
        EXPECT_FALSE(TabShows(tab, "FreeGachaInfo"));
    }
}

// Two cases in which the tab must not turn free by itself: a countdown whose tab was left, and a
// time request that fails.
TEST_F(PointDrawTest, LeavingTheTabStopsTheCountdownAndAFailedTimeShowsThePrice)
{
    FreeTimer(5);
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Credit);
    // Six seconds are longer than the five on the timer, so a countdown still running behind the
    // other tab would have reached the free card by now.
    RunFor(6.0);
    EXPECT_FALSE(tab->p_isFree()) << "the countdown stopped with the tab";

    server->Control("POST", "game/lobby/fail",
                    {{"route", "/users/remainFreeGrpRouletteTime"}, {"cod", 9000}, {"times", 0}});
    // Both counts are taken before the tab is shown again, so that the waits below see this
    // opening's request and box and not earlier ones.
    const size_t asked = Requested("/users/remainFreeGrpRouletteTime");
    const size_t boxes = presenter->boxes.size();
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_GorrinPoint);
    ASSERT_TRUE(PumpUntil([&] { return Requested("/users/remainFreeGrpRouletteTime") > asked; }));
    // The failure reaches the player through the central handling's box; the tab hears nothing.
    ASSERT_TRUE(PumpUntil([&] { return presenter->boxes.size() > boxes; })) << logs->Text();
    RunFor(1.0);
    EXPECT_FALSE(tab->p_isFree());
    EXPECT_TRUE(TabShows(tab, "FreeGachaInfo"));
    EXPECT_TRUE(TabShows(tab, "Button_Gacha_One/Price"));
}

TEST_F(PointDrawTest, TheFreeCardOpensOnWhicheverCardIsTouchedAndTheRewardPopupNamesIt)
{
    // The popup's sentence is given as its own translation, so the goods' name can fill {0}. The
    // search in the description further down depends on that.
    LoadTextRows({{"{0}(을)를 보상으로 받았습니다", "{0}(을)를 보상으로 받았습니다"}});
    // The reply names the lantern twice, as the drawn goods and in a record with a number and an
    // owner. The ownership check after the draw looks for this same lantern.
    FreeTimer(
        0, json::array(
               {{{"rgs",
                  {{"c", "19-LANTERN_MOON_01"},
                   {"a", 1},
                   {"rgg", {{"grd", "A"}, {"crd", 0}}},
                   {"slm", false},
                   {"rfg", 0}}},
                 {"rdp", false},
                 {"igs", {{"n", 77}, {"un", kMe}, {"c", "19-LANTERN_MOON_01"}, {"a", 1}, {"ia", false}}}}}));
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->p_isFree());
    Click(tab->Owner(), "Button_Gacha_One");
    Step(0.0);
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("고린즈룰렛 무료 뽑기팝업"));
    BoxOK();
    Reveal* reveal = UI().p_technologyGorrinPointUI();
    ASSERT_NE(reveal, nullptr) << logs->Text();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_TechnologyGorrinPoint);
    // The return target is set as soon as the reveal opens. The back key at the end of the test
    // leads to this same scene and part.
    EXPECT_EQ(UI().p_reservationScene(), QeE_UI_SCENE::L_Technology);
    EXPECT_EQ(UI().p_reservationPart(), QeE_UI_PART::L_Technology_GorrinPoint);
    EXPECT_EQ(reveal->p_gachaType(), Tab::QeE_GACHA_TYPE::Free);
    AwaitCards(reveal);
    EXPECT_EQ(Requested("/users/freeGrpRoulette"), 1u);
    EXPECT_TRUE(Owns("LANTERN_MOON_01")) << "the drawn goods is owned";

    // The fifth card gets the one result; no other card turns after it.
    std::vector<Card*> cards = reveal->p_items();
    ASSERT_EQ(cards.size(), 6u);
    // One result is dealt to whichever of the six cards is touched first, so the index is free to
    // choose. With that result handed out the reveal already counts as all shown, although the
    // card is still turning.
    cards[4]->OnClick_Btn();
    EXPECT_EQ(cards[4]->p_state(), State::Open);
    EXPECT_TRUE(reveal->p_isAllShow());
    cards[0]->OnClick_Btn();
    EXPECT_EQ(cards[0]->p_state(), State::Ready);
    EXPECT_TRUE(UI().p_curUIScene() == QeE_UI_SCENE::L_TechnologyGorrinPoint);

    // Turning: the back key is taken, the OK button not shown yet.
    UI().OnBack();
    Step(0.0);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_TechnologyGorrinPoint);

    RunFor(2.0);
    EXPECT_EQ(cards[4]->p_state(), State::ShowReward);
    // The expected name comes from the same lookup for the same goods, so the test does not depend
    // on the wording of the text data.
    const Goods lantern(GoodsType::LANTERN, "LANTERN_MOON_01", 1);
    EXPECT_EQ(CardName(cards[4]), Varnholt::Model::GoodsLookups::GetNameWithAmount(lantern));
    QeUIL_RewardPopup* popup = RewardShown();
    ASSERT_NE(popup, nullptr) << logs->Text();
    const std::string desc = LabelAt(popup->Owner(), "MessagePivot/Label_Desc");
    EXPECT_NE(desc.find(Varnholt::Model::GoodsLookups::GetNameWithAmount(lantern)), std::string::npos)
        << desc;
    EXPECT_EQ(Count(sound->StartedEffects(), Fx::GORRINPOINT_CARD_REWARD), 1u);
    EXPECT_FALSE(Shown(reveal->p_skipBtn()));

    // The popup's OK brings the OK button; then the back key leads to the point tab.
    Click(popup->Owner(), "BTN_OK");
    // The OK button appears only after the popup has gone, so the closing is allowed to finish
    // before the button is looked for.
    Settle();
    ASSERT_TRUE(Shown(reveal->p_skipBtn()));
    EXPECT_EQ(LabelAt(reveal->p_skipBtn(), "Label"), LocalizationDB::Dynamic("확인"));
    UI().OnBack();
    Step(0.0);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Technology_GorrinPoint);
    EXPECT_TRUE(reveal->p_results().empty()) << "the scene was cleared";
}

// Follows a bought draw of six through both ways of turning cards, by hand and with Skip All, to
// the box that ends it.
TEST_F(PointDrawTest, SkipAllAfterTwoCardsOpensTheRestWithOneSoundSequenceAndADuplicateRefunds)
{
    FreeTimer(3600);
    // Results go to the cards in the order they are turned. Cards 0 and 1 take the two gold
    // results, so the duplicate S card with its refund of 1,234 falls to card 2, the first one
    // opened by the skip.
    json cards = json::array({CardJson("1-GOLD", 300, "B"), CardJson("1-GOLD", 200, "C"),
                              CardJson("4-102", 1, "S", true, 1234), CardJson("1-GOLD", 100, "D"),
                              CardJson("1-GOLD", 100, "D"), CardJson("1-GOLD", 500, "A")});
    Shop({{"productIds", json::array({"grp_1", "grp_6"})},
          {"balance", {{"GORRINPOINT", 1000}}},
          {"purchases",
           {{"grp_6", {{"method", "GORRINPOINT"}, {"price", 550}, {"provideResult", {{"prt", cards}}}}}}}});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    Click(tab->Owner(), "Button_Gacha_Six");
    Step(0.0);
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("TECH_GORRINS_ROULETTE_TRY_02"));
    BoxOK();
    Reveal* reveal = UI().p_technologyGorrinPointUI();
    ASSERT_NE(reveal, nullptr);
    AwaitCards(reveal);
    EXPECT_EQ(reveal->p_results().size(), 6u);
    // 1000 - 550 = 450: the price is off the balance as soon as the reply is in, and at this point
    // the refund of 1,234 is not part of the figure.
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->gorrinPoint, 450);
    RunFor(0.1);
    ASSERT_TRUE(Shown(reveal->p_skipBtn())) << "Skip All shows once every card is ready";
    EXPECT_EQ(LabelAt(reveal->p_skipBtn(), "Label"), "Skip All");

    std::vector<Card*> items = reveal->p_items();
    items[0]->OnClick_Btn();
    items[1]->OnClick_Btn();
    EXPECT_FALSE(reveal->p_isAllShow());
    EXPECT_EQ(items[0]->p_state(), State::Open);
    // The hand-turned cards play their own sequences out before the skip.
    RunFor(4.0);
    EXPECT_EQ(items[1]->p_state(), State::ShowReward);
    // Emptying the log here leaves out the sounds of the two hand-turned cards, so the counts
    // below belong to the skip alone.
    sound->ClearLog();
    Click(reveal->Owner(), "Button_Skip");
    // The loop starts at the third card because the first two have already been shown. The
    // remaining four open together, in the animation state made for the skip.
    for (size_t i = 2; i < items.size(); ++i)
    {
        EXPECT_EQ(items[i]->p_state(), State::Open) << i;
        EXPECT_EQ(items[i]->p_animator()->CurrentState(0), "GorrinsPoint_Skip") << i;
    }
    RunFor(3.0);
    const std::vector<Fx> played = sound->StartedEffects();
    EXPECT_EQ(Count(played, Fx::GORRIN_POINT_CARD_IMPACT), 1u) << "one sound sequence for the four";
    EXPECT_EQ(Count(played, Fx::GORRIN_POINT_CARD_PROGRESS), 0u)
        << "the skip's sequence starts at the impact";
    EXPECT_EQ(Count(played, Fx::GORRIN_POINT_CARD_SHOW), 1u);
    EXPECT_EQ(Count(played, Fx::GORRIN_POINT_CARD_CLOSE), 1u) << "the duplicate closes";
    // The refund is written with a thousands separator and appears on the duplicate alone; the
    // next card, which is new, keeps the label empty.
    EXPECT_EQ(LabelAt(items[2]->Owner(), "Label_GRPCount"), "1,234");
    EXPECT_EQ(LabelAt(items[3]->Owner(), "Label_GRPCount"), "");
    EXPECT_EQ(items[2]->p_state(), State::ShowReward);

    // Every card shown: the all-given box; its OK brings the OK button, which leads to the tab.
    ASSERT_TRUE(PumpUntil([&] { return BoxShown(); }));
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("고린포인트 뽑기 보상이 모두 지급되었습니다."));
    BoxOK();
    EXPECT_TRUE(reveal->p_isAllShow());
    EXPECT_EQ(LabelAt(reveal->p_skipBtn(), "Label"), LocalizationDB::Dynamic("확인"));
    // The same button is pressed a second time. Its label has changed from Skip All to the OK
    // text, and it now leaves the reveal.
    Click(reveal->Owner(), "Button_Skip");
    Step(0.0);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Technology_GorrinPoint);
    EXPECT_EQ(Requested("/products/purchase/normal/grp_6"), 1u);
}

TEST_F(PointDrawTest, ASinglePaidCardOfAPotentialSkillReloadsThePotentialsWhenTheRevealCloses)
{
    FreeTimer(3600);
    Shop({{"productIds", json::array({"grp_1", "grp_6"})},
          {"balance", {{"GORRINPOINT", 1000}}},
          {"purchases",
           {{"grp_1",
             {{"method", "GORRINPOINT"},
              {"price", 100},
              {"provideResult", {{"prt", json::array({CardJson("7-FINDBREAD", 1, "A")})}}}}}}}});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    Reveal* reveal = Draw(tab, "Button_Gacha_One");
    ASSERT_NE(reveal, nullptr);
    AwaitCards(reveal);
    EXPECT_EQ(reveal->p_gachaType(), Tab::QeE_GACHA_TYPE::One);
    // The flag is set from the results themselves, before a card has been turned. It goes with the
    // reload of the potentials checked after the reveal closes.
    EXPECT_TRUE(reveal->p_isExistPotentialSkill());
    Card* card = reveal->p_items()[1];
    card->OnClick_Btn();
    RunFor(2.0);
    ASSERT_EQ(card->p_state(), State::ShowReward);
    // A potential skill is drawn with its own sprite, and the ordinary item sprite stays hidden.
    EXPECT_TRUE(Shown(card->Owner()->Find("Sprite_Potential")));
    EXPECT_FALSE(Shown(card->Owner()->Find("Sprite_Item")));
    QeUIL_RewardPopup* popup = RewardShown();
    ASSERT_NE(popup, nullptr);
    Click(popup->Owner(), "BTN_OK");
    Settle();

    // The list may have been asked for earlier in the test, so the count is taken just before
    // leaving and one more request is waited for.
    const size_t reloads = Requested("/potentialSkillList");
    Click(reveal->Owner(), "Button_Skip");
    Step(0.0);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);
    ASSERT_TRUE(PumpUntil([&] { return Requested("/potentialSkillList") > reloads; }));
    EXPECT_EQ(Requested("/products/purchase/normal/grp_1"), 1u);
}

TEST_F(PointDrawTest, WithoutAResultTheBackKeyLeadsToTheTabAndALateReplyStillReachesTheAccount)
{
    // A refused free draw: no result, no card opens, the back key is not taken.
    FreeTimer(0, json::array({{{"rgs", {{"c", "19-LANTERN_STAR_01"}, {"a", 1}, {"rgg", {{"grd", "B"}}}}},
                               {"rdp", false},
                               {"igs", {{"n", 78}, {"un", kMe}, {"c", "19-LANTERN_STAR_01"}, {"a", 1}}}}}));
    // This refusal meets the first draw; the second draw further down goes through and brings the
    // goods.
    server->Control("POST", "game/lobby/fail", {{"route", "/users/freeGrpRoulette"}, {"cod", 9305}});
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    Reveal* reveal = Draw(tab, "Button_Gacha_One");
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(AwaitAnswer());
    // The cards become ready by time alone, even without results. AwaitCards cannot be used here
    // because it waits for results that do not come.
    RunFor(0.7);
    reveal->p_items()[0]->OnClick_Btn();
    EXPECT_EQ(reveal->p_items()[0]->p_state(), State::Ready) << "nothing to show";
    UI().OnBack();
    Step(0.0);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Technology_GorrinPoint);

    // A late reply: the player has gone back before it came; the goods are still the account's,
    // and the next reveal starts without them.
    server->Control("POST", "game/lobby/delay", {{"route", "/users/freeGrpRoulette"}, {"ms", 400}});
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    reveal = Draw(tab, "Button_Gacha_One");
    ASSERT_NE(reveal, nullptr);
    // With no results yet the back key is accepted, unlike while a card is turning, so the player
    // is on the tab again before the delayed reply arrives.
    UI().OnBack();
    Step(0.0);
    ASSERT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);
    ASSERT_TRUE(PumpUntil([] { return Owns("LANTERN_STAR_01"); })) << logs->Text();
    EXPECT_TRUE(reveal->p_results().empty());
}

TEST_F(PointDrawTest, TooFewPointsShowTheShortageBoxWhoseBuyButtonOpensTheShop)
{
    FreeTimer(3600);
    // One point short of the price of 100, the nearest balance that still has to be refused.
    QePlayerInfo::Instance().p_user()->gorrinPoint = 99;
    Tab* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    // Cancel is tried first because it leaves the player on the tab for another round; buying
    // leads away to the shop.
    for (bool buy : {false, true})
    {
        SCOPED_TRACE(buy);
        Click(tab->Owner(), "Button_Gacha_One");
        Step(0.0);
        // The draw's own confirmation still comes first. The shortage is reported after its OK, in
        // a second box.
        EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("TECH_GORRINS_ROULETTE_TRY_01"));
        BoxOK();
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("포인트부족_상점이동"));
        EXPECT_EQ(BoxTitle(), LocalizationDB::Dynamic("알림"));
        if (buy)
            BoxOK();
        else
            BoxCancel();
    }
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Shop_IAP);
    EXPECT_EQ(Requested("/products/purchase"), 0u);
    EXPECT_EQ(UI().GetSceneUI(QeE_UI_SCENE::L_TechnologyGorrinPoint), nullptr) << "no reveal was made";
}

} // namespace
