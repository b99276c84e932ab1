// The reveal screen of the season and pass draws: the lock's hold and release on the frame clock,
// the purchase when it opens, the queue and result panel fed from the server's answer, the gold
// odds on the seeded generator, the result cells' credit and pictures, the small per-frame
// scripts, and a purchase that never answers left through the skip button.
#include "DrawFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/draw/GachaReveal.h"
#include "lobby/draw/RouletteGoodsGradeExtend.h"
#include "model/records/Product.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{
using namespace drawtest;
using Lock = GachaOpenLock::AnimationState;

// Builds an answer directly as a model record, for tests that hand results to the panel without a
// purchase. By default it is no duplicate and has a bonus rate of 1.
Varnholt::Model::ProvideResult Result(const RouletteGoods& goods, bool duplicate = false, float rate = 1.0f)
{
    Varnholt::Model::ProvideResult result;
    result.rouletteGoods = goods;
    result.isDuplication = duplicate;
    result.creditBonusRate = rate;
    return result;
}

// The same kind of answer in the server's short keys, for a purchase that goes through the network
// path. The code is written out in full here, as in "4-103", where Drawn puts it together from
// type and subtype.
json ResultJson(const char* code, const char* grade, int credit, bool duplicate = false, double rate = 1.0)
{
    return {{"rgs",
             {{"c", code}, {"a", 1}, {"rgg", {{"grd", grade}, {"crd", credit}}}, {"slm", false}, {"rfg", 0}}},
            {"rdp", duplicate},
            {"cbr", rate}};
}

class DrawRevealTest : public DrawFixture
{
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        QePlayerInfo::Instance().p_gachaNotices = {DrawNotice("SEASON_ROULETTE")};
    }
    // Opens the reveal screen and then gives it the draw's size and kind; the lock may be pressed
    // only after that. A second entry hands back the same screen object, which the tests that
    // leave and return assert. Null comes back, with a failure recorded, when the screen did not
    // open.
    QeUIL_TechnologyGacha*
    Enter(QeUIL_TechnologyGacha::QeE_GACHA_TYPE size = QeUIL_TechnologyGacha::QeE_GACHA_TYPE::ONCE)
    {
        UI().ChangeScene(QeE_UI_SCENE::L_TechnologyGacha, QeE_UI_PART::None);
        Step(0.0);
        QeUIL_TechnologyGacha* screen = UI().p_technologyGachaUI();
        EXPECT_NE(screen, nullptr) << logs->Text();
        if (screen != nullptr)
            screen->SetData(size, QeE_ROULETTE_TYPE::SEASON_ROULETTE);
        // A frame of the ordinary length, as the press of a finger comes within one: the hold's
        // first step adds that frame's time.
        Step();
        return screen;
    }
    // Presses through the event trigger of the lock's "Box", as a finger would, so the wiring from
    // trigger to lock is tested too. An ASSERT that fails here leaves only this function, not the
    // calling test.
    static void Touch(QeUIL_TechnologyGacha* screen, bool down)
    {
        engine::SceneObject* box = screen->p_openLock()->Owner()->Find("Box");
        ASSERT_NE(box, nullptr);
        engine::ui::UIEventTrigger::Get(box)->OnPress(down);
    }
    // Null when no such object exists, which Shown reads as not shown.
    static engine::SceneObject* Skip(QeUIL_TechnologyGacha* screen)
    {
        return screen->Owner()->FindDescendant("SkipBtn");
    }
    // Builds by hand the object tree of one result cell. The names and nesting are the paths the
    // tests look up, such as "CreditEffect/Shutter/Reward/Label", so renaming a child here breaks
    // those lookups.
    static GachaResultItem* MakeCell()
    {
        auto* cell = engine::SceneObject::Create("Cell");
        auto* product = engine::SceneObject::Create("Product", cell);
        engine::SceneObject::Create("Texture", product)->AddComponent<engine::ui::UITexture>();
        engine::SceneObject::Create("Label", product)->AddComponent<engine::ui::UILabel>();
        engine::SceneObject::Create("LiveTag", product);
        auto* bg = engine::SceneObject::Create("Bg", cell);
        engine::SceneObject::Create("Border", bg)->AddComponent<engine::ui::UISprite>();
        engine::SceneObject::Create("Glow", bg)->AddComponent<engine::ui::UISprite>();
        auto* effect = engine::SceneObject::Create("CreditEffect", cell);
        auto* shutter = engine::SceneObject::Create("Shutter", effect);
        // The inner Create makes the shutter's own "Bg" and the outer one its "Border", a second
        // pair beside the cell's "Bg/Border".
        engine::SceneObject::Create("Border", engine::SceneObject::Create("Bg", shutter))
            ->AddComponent<engine::ui::UISprite>();
        auto* reward = engine::SceneObject::Create("Reward", shutter);
        engine::SceneObject::Create("Label", reward)->AddComponent<engine::ui::UILabel>();
        engine::SceneObject::Create("Label2", reward)->AddComponent<engine::ui::UILabel>();
        // Added last, when the whole tree stands, so that a lookup made as the component is added
        // finds its children.
        return cell->AddComponent<GachaResultItem>();
    }
};

TEST_F(DrawRevealTest, TheLockOpensAfterItsHoldAndFallsBackInASixthOfASecondFromHalfway)
{
    QeUIL_TechnologyGacha* screen = Enter();
    ASSERT_NE(screen, nullptr);
    GachaOpenLock* lock = screen->p_openLock();
    int opened = 0;
    lock->onOpened = [&] { ++opened; };

    // Half way up, then released: 0.5 / 3 s back to nothing, the routine gone.
    Touch(screen, true);
    // At 1.8 a second, 0.28 s gives 0.504, just past half. The upper bound of 0.55 leaves room for
    // frame lengths.
    RunFor(0.28);
    ASSERT_GE(lock->p_progress(), 0.5f);
    ASSERT_LT(lock->p_progress(), 0.55f);
    Touch(screen, false);
    EXPECT_EQ(lock->p_state(), Lock::Reverse);
    // At 3 a second, 0.14 s takes off 0.42 of about 0.5, so a little is left. Another 0.06 s would
    // take 0.18, more than remains, and the exact comparison with 0 below shows that the progress
    // stops there instead of going negative.
    RunFor(0.14);
    EXPECT_GT(lock->p_progress(), 0.0f) << "not back yet";
    RunFor(0.06);
    EXPECT_EQ(lock->p_progress(), 0.0f);
    EXPECT_FALSE(lock->IsHolding());

    // From nothing, 1 / 1.8 s held opens it, once.
    Touch(screen, true);
    // 0.53 s gives 0.954, still short of 1; the 0.05 s that follow bring it to 1.044, which opens
    // the lock and leaves the progress at exactly 1.
    RunFor(0.53);
    EXPECT_EQ(lock->p_state(), Lock::Forward);
    EXPECT_LT(lock->p_progress(), 1.0f);
    RunFor(0.05);
    EXPECT_EQ(lock->p_state(), Lock::Complete);
    EXPECT_EQ(opened, 1);

    // Opened, it ignores every press and release until the screen is entered again.
    Touch(screen, false);
    // A release and a new press, held for 0.5 s: a lock that still listened would fall back or
    // count again, and `opened` would not stay at 1.
    Touch(screen, true);
    RunFor(0.5);
    EXPECT_EQ(lock->p_state(), Lock::Complete);
    EXPECT_EQ(lock->p_progress(), 1.0f);
    EXPECT_EQ(opened, 1);
}

TEST_F(DrawRevealTest, AHoldInterruptedByLeavingStartsAfreshOnTheNextEntry)
{
    QeUIL_TechnologyGacha* screen = Enter();
    ASSERT_NE(screen, nullptr);
    GachaOpenLock* lock = screen->p_openLock();
    int opened = 0;
    lock->onOpened = [&] { ++opened; };
    Touch(screen, true);
    // 0.3 s gives 0.54, so the hold is under way but far from opening when the screen is left.
    RunFor(0.3);
    ASSERT_TRUE(lock->IsHolding());

    // Left mid-hold: the screen hides and its routine stops with it.
    UI().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Season);
    // Had the routine gone on, these 0.5 s would have added 0.9 to the 0.54 and opened the lock. A
    // count of 0 therefore proves that it stopped.
    RunFor(0.5);
    EXPECT_EQ(opened, 0);
    // The same screen object comes back, so `lock` is still good and its state must have been
    // reset on entry.
    ASSERT_EQ(Enter(), screen);
    EXPECT_EQ(lock->p_progress(), 0.0f);
    EXPECT_EQ(lock->p_state(), Lock::Forward);
    // No release was sent for the interrupted hold, so the lock must accept this press without
    // having seen one.
    Touch(screen, true);
    EXPECT_TRUE(lock->IsHolding()) << "a new hold starts";
    RunFor(0.6);
    EXPECT_EQ(opened, 1);
}

TEST_F(DrawRevealTest, TheOpenedLockBuysTheDrawAndTheQueueAndResultPanelTakeTheAnswer)
{
    // The answer is scripted before the screen is entered. Its price of 300 is what the balance
    // check below rests on, 10000 - 300 = 9700, while the product table has 300.7 for the same id.
    Shop({{"productIds", json::array({"season_1", "season_11"})},
          {"balance", {{"GEM", 10000}}},
          {"purchases",
           {{"season_1",
             {{"method", "GEM"},
              {"price", 300},
              {"provideResult", {{"prt", json::array({ResultJson("4-103", "S", 50, true, 1.5)})}}}}}}}});
    QeUIL_TechnologyGacha* screen = Enter();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->p_gachaProduct().has_value());
    // Both season products are on sale; the size ONCE given in Enter selects the one with a single
    // goods.
    EXPECT_EQ(screen->p_gachaProduct()->productId, "season_1");
    EXPECT_TRUE(Shown(Skip(screen)));

    Touch(screen, true);
    RunFor(0.6);
    // The answer arrives over a number of frames that is not fixed, so the test pumps until the
    // single cell has its goods rather than running for a set time.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            GachaResultItem* one = screen->p_gachaResult()->OneResult();
            return one != nullptr && one->Goods().has_value();
        }))
        << logs->Text();
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->gem, 9700);
    // Busy with nothing pending: the only result has already been taken from the waiting list, and
    // the queue is occupied with it.
    EXPECT_EQ(screen->p_gachaQueue()->p_state(), GachaProductQueue::State::Busy);
    EXPECT_EQ(screen->p_gachaQueue()->Pending(), 0u);
    GachaResultItem* cell = screen->p_gachaResult()->OneResult();
    // The result is a duplicate worth 50 credit at a rate of 1.5, so the plain 50 is struck
    // through and 50 x 1.5 = 75 stands beside it.
    EXPECT_EQ(LabelAt(cell->Owner(), "CreditEffect/Shutter/Reward/Label"), "[s]+50[/s]");
    EXPECT_EQ(LabelAt(cell->Owner(), "CreditEffect/Shutter/Reward/Label2"), "+75");
    EXPECT_FALSE(Shown(screen->p_gachaResult()->Owner())) << "the panel waits for the reveal";

    // A second after the answer the reveal starts: a legend goods draws the gold start or the plain one.
    engine::Animator* animator = screen->p_animator();
    ASSERT_NE(animator, nullptr);
    // Drops the requests recorded so far, so that a start trigger found below must have come after
    // the answer.
    animator->ClearRecord();
    RunFor(1.1);
    // Either trigger will do, since the generator is not seeded here and an S goods may draw the
    // gold start or the plain one.
    bool started = false;
    for (const engine::AnimatorRequest& request : animator->Requests())
        started = started || (request.kind == engine::AnimatorRequest::Kind::SetTrigger &&
                              (request.name == "gacha_ok" || request.name == "gacha_ok_gold"));
    EXPECT_TRUE(started);

    // The skip button shows the result panel at once and hides itself.
    screen->ShowResult();
    EXPECT_TRUE(Shown(screen->p_gachaResult()->Owner()));
    EXPECT_FALSE(Shown(Skip(screen)));
}

TEST_F(DrawRevealTest, APurchaseRefusedAfterTheLockOpenedIsLeftThroughTheSkipButton)
{
    // Emptied before the purchase, so the shortage is found on the client and no purchase request
    // leaves it.
    QePlayerInfo::Instance().p_user()->gem = 0;
    QeUIL_TechnologyGacha* screen = Enter();
    ASSERT_NE(screen, nullptr);
    Touch(screen, true);
    RunFor(0.6);
    // The lock completes although nothing could be bought, and a complete lock ignores further
    // presses. The skip button is then the way on, so it has to be still there once the box is
    // closed.
    EXPECT_EQ(screen->p_openLock()->p_state(), Lock::Complete);
    EXPECT_EQ(Requested("/products/purchase/"), 0u) << "refused before the server";
    EXPECT_TRUE(BoxShown()) << "the shortage box";
    BoxCancel();
    ASSERT_TRUE(Shown(Skip(screen)));
    Click(screen->Owner(), "SkipBtn");
    Step(0.0);
    EXPECT_TRUE(Shown(screen->p_gachaResult()->Owner()));
    // Closing the result panel leads back to the season part of the draw screen, even though the
    // panel has no result to show.
    screen->p_gachaResult()->CloseGacha();
    Step(0.0);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Technology);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Technology_Season);

    // The next entry shows the skip button again and a fresh lock.
    ASSERT_EQ(Enter(), screen);
    EXPECT_TRUE(Shown(Skip(screen)));
    EXPECT_EQ(screen->p_openLock()->p_state(), Lock::Forward);
}

TEST_F(DrawRevealTest, WithoutADrawOnSaleTheLockOpensToNothing)
{
    // The season products stay in the table and their draw stays on schedule; only the sale list
    // leaves them out, so that alone makes the product missing.
    Available({"mileage_gold"});
    QeUIL_TechnologyGacha* screen = Enter();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->p_gachaProduct().has_value());
    EXPECT_TRUE(logs->Contains("gachaProduct is null")) << logs->Text();
    Touch(screen, true);
    RunFor(0.6);
    // Opening does not depend on a product: the hold runs to its end and simply sends no purchase.
    EXPECT_EQ(screen->p_openLock()->p_state(), Lock::Complete);
    EXPECT_EQ(Requested("/products/purchase/"), 0u);
}

TEST_F(DrawRevealTest, TheGoldStartAndTheGoldFakeOutComeFromTheSeededGenerator)
{
    auto draw = [](uint64_t seed)
    {
        // Replaces the generator of the whole process, so each call of `draw` begins the same
        // sequence again for the same seed. The last one set stays in use for the rest of the
        // test.
        engine::Services::SetRandom(std::make_shared<engine::SeededRandom>(seed));
        std::vector<std::string> starts;
        for (int i = 0; i < 2000; ++i)
            starts.emplace_back(QeUIL_TechnologyGacha::StartTrigger(true));
        return starts;
    };
    const std::vector<std::string> first = draw(11);
    EXPECT_EQ(first, draw(11)) << "the same seed, the same reveals";
    const auto golds = std::count(first.begin(), first.end(), std::string("gacha_ok_gold"));
    // The bounds fit even odds: 2000 draws then give 1000 golds with a standard deviation of about
    // 22, so 150 either way is wide enough for another seed, yet narrow enough to catch changed
    // odds.
    EXPECT_GT(golds, 850);
    EXPECT_LT(golds, 1150);
    for (int i = 0; i < 100; ++i)
        ASSERT_STREQ(QeUIL_TechnologyGacha::StartTrigger(false), "gacha_ok") << "below S never gold";

    struct Case
    {
        const char* grade;
        std::vector<std::string> effects;
    };
    // An unknown grade such as "ss" gets the blue effect of the lowest grades, although the grade
    // rules put it in no band.
    const std::vector<Case> cases{{"SS", {"gacha_gold", "gacha_gold_fake"}},
                                  {"S", {"gacha_gold", "gacha_gold_fake"}},
                                  {"A", {"gacha_purple"}},
                                  {"B", {"gacha_blue"}},
                                  {"D", {"gacha_blue"}},
                                  {"ss", {"gacha_blue"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.grade);
        std::set<std::string> seen;
        // Repeated because SS and S choose between two effects at random; the draws must show
        // both. Comparing whole sets also fails on an effect that is not listed.
        for (int i = 0; i < 200; ++i)
            seen.insert(GachaProductQueue::GachaProductInfo(Drawn(GoodsType::ASSET, "GOLD", c.grade)).effect);
        EXPECT_EQ(seen, std::set<std::string>(c.effects.begin(), c.effects.end()));
    }
}

TEST_F(DrawRevealTest, OneResultUsesTheSingleLayoutAndMoreFillTheElevenCellsUpToTwelve)
{
    QeUIL_TechnologyGacha* screen = Enter();
    ASSERT_NE(screen, nullptr);
    GachaResult* panel = screen->p_gachaResult();
    // Each result has its own code, counting up from "4-101", so a cell's code tells which result
    // it took: index 10 must hold "4-111".
    auto results = [](size_t count)
    {
        std::vector<Varnholt::Model::ProvideResult> list;
        for (size_t i = 0; i < count; ++i)
            list.push_back(Result(Drawn(GoodsType::CHARACTER_SKIN, std::to_string(101 + i), "B", 5)));
        return list;
    };
    // Looks at each cell's own flag and not at its parents, because the panel itself may be hidden
    // while its cells are being filled.
    auto shownCells = [&]
    {
        size_t shown = 0;
        for (const auto& cell : panel->ElevenResult())
            shown += cell->Owner()->ActiveSelf() ? 1 : 0;
        return shown;
    };
    // Twelve cells stand ready although the layout is named for eleven; this is the limit that the
    // list of fourteen runs into below.
    ASSERT_EQ(panel->ElevenResult().size(), 12u);

    panel->SetResult(results(1));
    EXPECT_TRUE(panel->Owner()->Find("One")->ActiveSelf());
    EXPECT_FALSE(panel->Owner()->Find("Eleven")->ActiveSelf());
    EXPECT_EQ(*panel->OneResult()->Goods()->goodsCode, "4-101");

    panel->SetResult(results(11));
    EXPECT_FALSE(panel->Owner()->Find("One")->ActiveSelf());
    EXPECT_TRUE(panel->Owner()->Find("Eleven")->ActiveSelf());
    EXPECT_EQ(shownCells(), 11u);
    EXPECT_EQ(*panel->ElevenResult()[10]->Goods()->goodsCode, "4-111");
    // With eleven results the twelfth cell is hidden and must hold no goods either.
    EXPECT_FALSE(panel->ElevenResult()[11]->Goods().has_value());

    // Two more than there are cells: the surplus is left out instead of running past the end of
    // the cell list.
    panel->SetResult(results(14));
    EXPECT_EQ(shownCells(), 12u) << "at most twelve";

    // An empty answer changes nothing.
    panel->SetResult({});
    EXPECT_TRUE(logs->Contains("Empty goodList"));
    EXPECT_EQ(shownCells(), 12u);
}

TEST_F(DrawRevealTest, ADuplicatesCreditIsStruckThroughBesideItsBonusRoundedUp)
{
    GachaResultItem* cell = MakeCell();
    const RouletteGoods goods = Drawn(GoodsType::POTENTIAL_SKILL, "DETECT", "A", 15);
    // Goods are given by pointer because null has a meaning of its own: it hides the cell, as the
    // end of this test checks.
    cell->SetGoods(&goods);
    EXPECT_TRUE(cell->Owner()->ActiveSelf());
    EXPECT_EQ(cell->Owner()->Find("Product/Texture")->GetComponent<engine::ui::UITexture>()->MainTexture(),
              nullptr)
        << "a kind without a picture";
    EXPECT_EQ(cell->Owner()->Find("Bg/Border")->GetComponent<engine::ui::UISprite>()->GetColor().ToRgba32(),
              RouletteGoodsGradeExtend::GetBorderColor(goods.rouletteGoodsGrade))
        << "its grade's colours all the same";
    EXPECT_EQ(cell->Owner()->Find("Bg/Glow")->GetComponent<engine::ui::UISprite>()->GetColor().ToRgba32(),
              RouletteGoodsGradeExtend::GetGlowColor(goods.rouletteGoodsGrade));

    struct Case
    {
        float rate;
        const char* credit;
        const char* bonus;
    };
    // 15 x 1.5 is 22.5 and rounds up to 23; 15 x 2 is exactly 30. The rate of 1 stands between the
    // two, so it also shows that the strike-through and the bonus text of the row before are
    // cleared.
    for (const Case& c :
         std::vector<Case>{{1.5f, "[s]+15[/s]", "+23"}, {1.0f, "+15", ""}, {2.0f, "[s]+15[/s]", "+30"}})
    {
        SCOPED_TRACE(c.rate);
        cell->SetCreditReward(true, c.rate);
        EXPECT_EQ(LabelAt(cell->Owner(), "CreditEffect/Shutter/Reward/Label"), c.credit);
        EXPECT_EQ(LabelAt(cell->Owner(), "CreditEffect/Shutter/Reward/Label2"), c.bonus);
        EXPECT_TRUE(cell->Owner()->Find("CreditEffect")->ActiveSelf());
    }
    // A bonus rate alone does not count: without a duplicate the effect is hidden, even at 1.5.
    cell->SetCreditReward(false, 1.5f);
    EXPECT_FALSE(cell->Owner()->Find("CreditEffect")->ActiveSelf());
    cell->SetGoods(nullptr);
    EXPECT_FALSE(cell->Owner()->ActiveSelf()) << "no goods, no cell";
}

TEST_F(DrawRevealTest, TheNumberEffectWritesThePercentDigitsLeastSignificantFirst)
{
    EXPECT_EQ(GachaNumberEffect::ValueAt(0.0f), 50);
    EXPECT_EQ(GachaNumberEffect::ValueAt(200.0f), 100);
    EXPECT_EQ(GachaNumberEffect::ValueAt(-200.0f), 0);

    auto* root = engine::SceneObject::Create("Numbers");
    auto* cursor = engine::SceneObject::Create("Cursor", root);
    auto* number = engine::SceneObject::Create("Digits", root);
    // Created out of name order on purpose: the effect must sort its sprites by name and not rely
    // on the order of the children.
    for (const char* name : {"Num_1", "Num_3", "Num_2"})
        engine::SceneObject::Create(name, number)
            ->AddComponent<engine::ui::UISprite>()
            ->SetSpriteName("blank");
    // Inactive while the component is added and given its cursor, so the cursor is already set
    // when the object becomes active.
    number->SetActive(false);
    auto* effect = number->AddComponent<GachaNumberEffect>();
    effect->SetCursor(cursor);
    number->SetActive(true);
    ASSERT_EQ(effect->Sprites().size(), 3u);
    EXPECT_EQ(effect->Sprites()[0]->Owner()->Name(), "Num_3") << "greatest name first";
    auto names = [&]
    {
        std::vector<std::string> out;
        for (const auto& sprite : effect->Sprites())
            out.push_back(sprite->SpriteName());
        return out;
    };
    struct Case
    {
        float y;
        std::vector<std::string> sprites;
    };
    // The rows run in order and build on each other. 50 writes 0 and 5 and leaves the third sprite
    // blank; 100 writes 0, 0 and 1; -140 is 15, which writes 5 and 1 and leaves the third sprite
    // with the 1 from the row before. Reordering the rows changes what is expected.
    const std::vector<Case> cases{
        {0.0f, {"Gacha_Num_00", "Gacha_Num_05", "blank"}},
        {200.0f, {"Gacha_Num_00", "Gacha_Num_00", "Gacha_Num_01"}},
        {-140.0f, {"Gacha_Num_05", "Gacha_Num_01", "Gacha_Num_01"}},
        // Zero or less leaves the digits as they were.
        {-200.0f, {"Gacha_Num_05", "Gacha_Num_01", "Gacha_Num_01"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        cursor->SetLocalPosition({0.0f, c.y, 0.0f});
        Step();
        EXPECT_EQ(names(), c.sprites);
    }
}

TEST_F(DrawRevealTest, EffectsShrinkOnASquarerScreenOnly)
{
    // The shrinking cases fit scale x (1.5 - aspect): 2 x (1.5 - 0.75) = 1.5 and 1 x (1.5 - 0.65)
    // = 0.85. At 0.5625, a 9:16 screen, the scale is left alone, where the same sum would give
    // 0.9375.
    EXPECT_FLOAT_EQ(Gacha_FxResize::ScaleFor(1.0f, 0.75f), 0.75f);
    EXPECT_FLOAT_EQ(Gacha_FxResize::ScaleFor(2.0f, 0.75f), 1.5f);
    EXPECT_FLOAT_EQ(Gacha_FxResize::ScaleFor(1.0f, 0.5625f), 1.0f);
    EXPECT_FLOAT_EQ(Gacha_FxResize::ScaleFor(1.0f, 0.65f), 0.85f);
}

TEST_F(DrawRevealTest, TheFrameSteppedLockGrowsWhilePressedShrinksWhenReleasedAndResetsWhenHidden)
{
    auto* lock = engine::SceneObject::Create("Touch");
    auto* glows = engine::SceneObject::Create("GlowAnimation", lock);
    auto* glow = engine::SceneObject::Create("BgGlow", glows)->AddComponent<engine::ui::UISprite>();
    engine::SceneObject::Create("FingerGlow", glows)->AddComponent<engine::ui::UISprite>();
    engine::SceneObject::Create("FX", lock)->AddComponent<engine::ParticleSystem>();
    // Added once its glow sprites and the particle system exist; the check below that the glow is
    // hidden holds before any press.
    auto* touch = lock->AddComponent<Gacha_TouchEvent>();
    EXPECT_FALSE(glow->Owner()->ActiveSelf()) << "hidden at start";

    touch->press();
    RunFrames(10);
    // The height starts at 8 and grows by 6 a frame, by frame count and not by time, which is why
    // this test uses RunFrames.
    EXPECT_EQ(touch->p_height(), 8 + 60);
    EXPECT_TRUE(glow->Owner()->ActiveSelf());
    EXPECT_NEAR(touch->p_particleY(), 128.0f - 62.0f, 1e-3f);
    touch->release();
    RunFrames(9);
    // Nine frames down at 6 each: 68 - 54 = 14. One more reaches 8, and the two frames after that
    // must not go below it.
    EXPECT_EQ(touch->p_height(), 14);
    RunFrames(3);
    EXPECT_EQ(touch->p_height(), 8) << "down to its start and no further";
    EXPECT_FALSE(glow->Owner()->ActiveSelf());

    touch->press();
    RunFrames(50);
    // 42 frames are enough, 8 + 42 x 6 = 260; the remaining eight show that it goes no higher.
    EXPECT_EQ(touch->p_height(), 260) << "stops at the top";
    touch->release();
    RunFrames(5);
    EXPECT_EQ(touch->p_height(), 260) << "at the top it stays open";

    // Hiding and showing again is what brings back a lock that stayed open at the top, where a
    // release no longer has an effect.
    lock->SetActive(false);
    lock->SetActive(true);
    EXPECT_EQ(touch->p_height(), 8);
    EXPECT_EQ(touch->p_fill(), 0.0f);
}

TEST_F(DrawRevealTest, TheAnimationsEventsColourTheBackPanelAndKeepTheRightEffects)
{
    auto* root = engine::SceneObject::Create("Reveal");
    auto* back = engine::SceneObject::Create("Back", root)->AddComponent<engine::ui::UISprite>();
    auto* fxpos = engine::SceneObject::Create("FxPos", root);
    auto* fx = engine::SceneObject::Create("FX", root);
    // Kept by name, such as "Purple_2", so the checks can pick out one effect by colour and index.
    std::map<std::string, engine::ParticleSystem*> effects;
    for (const char* colour : {"Blue", "Purple", "Gold"})
        for (int i = 0; i < 5; ++i)
        {
            const std::string name = std::string(colour) + "_" + std::to_string(i);
            effects[name] = engine::SceneObject::Create(name, fx)->AddComponent<engine::ParticleSystem>();
        }
    std::vector<engine::ui::UISprite*> fingers;
    for (int i = 0; i < 5; ++i)
        fingers.push_back(engine::SceneObject::Create("Finger_" + std::to_string(i), root)
                              ->AddComponent<engine::ui::UISprite>());
    std::vector<engine::ui::UISprite*> marks;
    for (int i = 0; i < 2; ++i)
        marks.push_back(engine::SceneObject::Create("Mark_" + std::to_string(i), root)
                            ->AddComponent<engine::ui::UISprite>());
    // Added after the sprites, positions and effects it works on are in place.
    auto* events = root->AddComponent<Gacha_FX>();
    auto colour = [](int r, int g, int b, int a = 255) {
        return engine::Color::FromRgba32({uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)});
    };

    // A skip during a purple reveal: the purple back and the purple finish only.
    for (auto& [name, effect] : effects)
        effect->Play();
    events->colorname("purple");
    // Uses the colour that colorname set just before, so the two calls belong together in this
    // order. All fifteen effects were started first, so an effect found stopped was stopped here.
    events->skipeffect();
    EXPECT_TRUE(back->GradientTop().ApproxEquals(colour(24, 22, 49)));
    EXPECT_TRUE(back->GradientBottom().ApproxEquals(colour(159, 135, 255)));
    EXPECT_TRUE(effects["Purple_2"]->IsPlaying());
    EXPECT_TRUE(effects["Blue_4"]->IsPlaying()) << "the last blue effect is kept";
    for (const char* stopped : {"Blue_0", "Blue_3", "Purple_0", "Purple_4", "Gold_0", "Gold_2"})
        EXPECT_FALSE(effects[stopped]->IsPlaying()) << stopped;

    // Gold: the back panel goes and the gold finish plays; an unknown colour adds nothing.
    events->colorname("gold");
    events->skipeffect();
    EXPECT_FALSE(back->Enabled());
    // The purple skip had left this effect stopped, so skipeffect must have started it again and
    // not merely spared it.
    EXPECT_TRUE(effects["Gold_2"]->IsPlaying());
    events->colorname("green");
    events->skipeffect();
    // The unknown colour still stops what was playing; it only starts no finish of its own.
    EXPECT_FALSE(effects["Gold_2"]->IsPlaying());

    // The gold check and the reset recolour the fingers.
    events->check_gold();
    EXPECT_TRUE(fingers[0]->GetColor().ApproxEquals(colour(255, 197, 71)));
    // Gold hides this finger by disabling its sprite, so reset has to enable it again as well as
    // restore the colours.
    EXPECT_FALSE(fingers[3]->Enabled());
    events->reset();
    EXPECT_TRUE(fingers[0]->GetColor().ApproxEquals(colour(78, 178, 255, 76)));
    EXPECT_TRUE(fingers[1]->GetColor().ApproxEquals(engine::Color::White()));
    EXPECT_TRUE(fingers[3]->Enabled());

    // The back panel follows the rising effect position until it has passed 510.
    // Its routine takes its first step at once: 264 less the position's height.
    events->backpanel();
    EXPECT_EQ(back->Height(), 264);
    fxpos->SetLocalPosition({0.0f, 64.0f, 0.0f});
    Step();
    // 264 - 64 = 200: the panel's height is worked out from the position each frame and is not
    // added up.
    EXPECT_EQ(back->Height(), 200);
    EXPECT_NEAR(marks[0]->FillAmount(), 160.0f / 450.0f, 1e-4f);
    fxpos->SetLocalPosition({0.0f, -250.0f, 0.0f});
    RunFrames(3);
    // 264 + 250 = 514, which is past 510, so the routine writes this height once more and then
    // ends.
    EXPECT_EQ(back->Height(), 514);
    fxpos->SetLocalPosition({0.0f, 0.0f, 0.0f});
    RunFrames(3);
    // A routine still running would have set 264 for a position of 0.
    EXPECT_EQ(back->Height(), 514) << "the routine has ended";
    events->backfix();
    // Sets the final height of 510 outright, whatever the routine left behind, here 514.
    EXPECT_EQ(back->Height(), 510);
}

} // namespace
