/*
 * Checks the lobby's banner strip by handing it lists and reading back its order, its dots, its
 * active banner objects and the scene a tap leads to. The fixture has the lobby make the strip,
 * then each test calls SetData, moves time with RunFor or single frames with Step, and looks at
 * the strip's state. Input arrives by two paths, touches injected into the platform input and
 * presses injected straight into the UI camera, and the strip tells drags from taps differently
 * for each. SetData starts again at the first page, so tests also use it to return to a known
 * state.
 */
#include "core/TouchGesture.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICamera.h"
#include "lobby/event/banner/QeUIL_Lobby_EventBanners.h"
#include "lobby/shell/LobbyOpeningFixture.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

namespace
{
using lobbyopening::LobbyOpeningFixture;
using BannerInfo = QeUIL_Lobby_EventBannerViewer::BannerInfo;
using BannerType = QeUIL_Lobby_EventBannerViewer::QeE_BANNER_TYPE;
using std::chrono::seconds;

// The lobby's banner strip, made by the lobby and handed lists built here.
class EventBannerViewerTest : public LobbyOpeningFixture
{
protected:
    // The base set-up has to come first because it provides the lobby that is asked for its
    // banners here. A failed ASSERT in SetUp makes gtest skip the test body, so the tests use
    // strip without a null check.
    void SetUp() override
    {
        LobbyOpeningFixture::SetUp();
        lobby->UpdateEventBanner();
        strip = Strip();
        ASSERT_NE(strip, nullptr);
    }
    // The offsets are relative to Now(), and a negative one lies in the past: seconds(-60) with
    // seconds(30) gives a banner that began a minute ago and ends in half a minute.
    BannerInfo Banner(ProductName name, std::optional<seconds> begin = std::nullopt,
                      std::optional<seconds> end = std::nullopt) const
    {
        BannerInfo info;
        info.productName = name;
        info.bannerConfig = QeBannerConfig::Find(name);
        PickUpApi::PickUpEvent event;
        if (begin)
            event.startDtm = Now() + *begin;
        if (end)
            event.endDtm = Now() + *end;
        // One offset is enough to attach the event, and the other time then keeps its default.
        // With neither, the banner has no pick-up event at all, which is how the tests build
        // banners without begin or end.
        if (begin || end)
            info.pickUpEvent = event;
        return info;
    }
    // Which dots show and which one is marked, as "x.o" (x marked, o shown, . hidden).
    std::string Dots() const
    {
        std::string dots;
        for (size_t i = 0; i < strip->p_pageObjList().size(); ++i)
        {
            // Both object lists are read with the same index, so the strip has to keep one
            // selected mark for each page dot.
            const bool shown = strip->p_pageObjList()[i]->ActiveSelf();
            const bool marked = strip->p_pageSelectedObjList()[i]->ActiveSelf();
            // Hidden wins over marked: a dot that is not shown prints '.' even if its mark is
            // still active.
            dots += !shown ? '.' : marked ? 'x' : 'o';
        }
        return dots;
    }
    // Every phase gets a frame of its own, so a Began and an Ended sent one after the other are
    // seen as a press held over frames and not as one event.
    void Touch(engine::TouchPhase phase, engine::Point2 at)
    {
        engine::Services::Input()->InjectTouch(0, phase, at, 0);
        Step();
    }

    // Found again by SetUp for each test; the fixture does not delete it.
    QeUIL_Lobby_EventBannerViewer* strip = nullptr;
};

TEST_F(EventBannerViewerTest, AnEmptyListHidesTheStripAndOneBannerComesBackEveryFiveSeconds)
{
    strip->SetData({});
    EXPECT_FALSE(strip->Owner()->ActiveSelf());

    strip->SetData({Banner(ProductName::LEAGUE_UP_HORSE)});
    EXPECT_TRUE(strip->Owner()->ActiveSelf());
    EXPECT_EQ(Dots(), "x");
    auto* banner = strip->BannerOf(BannerType::PromotionPack);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->Owner()->ActiveSelf());
    // With a single banner the index stays 0 whether or not the timer fires, so the index proves
    // nothing. Spoiling the title does: it changes back only if the banner is filled in again.
    banner->p_titleLabel()->SetText("overwritten");
    RunFor(5.1);
    EXPECT_EQ(strip->p_curBannerIdx(), 0);
    EXPECT_NE(banner->p_titleLabel()->Text(), "overwritten") << "the same banner was shown again";
}

TEST_F(EventBannerViewerTest, ThreeBannersMoveOnEveryFiveSecondsAndARightSwipeOnTheFirstShowsTheThird)
{
    strip->SetData({Banner(ProductName::LEAGUE_UP_HORSE), Banner(ProductName::NEW_CHARACTER_PACK),
                    Banner(ProductName::ARDEN_ACTUATION_PACK_01)});
    // Without begin times they go by sort order: the new-character pack (1), horse (10), Arden (30).
    ASSERT_EQ(StripNames(),
              (std::vector<ProductName>{ProductName::NEW_CHARACTER_PACK, ProductName::LEAGUE_UP_HORSE,
                                        ProductName::ARDEN_ACTUATION_PACK_01}));
    EXPECT_EQ(Dots(), "xoo");
    // The three products are of three kinds, Normal, PromotionPack and SkinPack, and so need three
    // objects. Had two shared a kind, there would be two.
    EXPECT_EQ(strip->BannerObjectCount(), 3u);
    EXPECT_TRUE(strip->BannerOf(BannerType::Normal)->Owner()->ActiveSelf());
    EXPECT_FALSE(strip->BannerOf(BannerType::PromotionPack)->Owner()->ActiveSelf());
    // 4.9 s is just short of the 5 s wait and the next 0.2 s crosses it, so the pair of checks
    // pins the interval from both sides.
    RunFor(4.9);
    EXPECT_EQ(strip->p_curBannerIdx(), 0);
    RunFor(0.2);
    EXPECT_EQ(strip->p_curBannerIdx(), 1);
    EXPECT_EQ(Dots(), "oxo");
    EXPECT_TRUE(strip->BannerOf(BannerType::PromotionPack)->Owner()->ActiveSelf());

    // Handing over the same list goes back to the first page, which the swipe to the wrapped last
    // page needs as its start.
    strip->SetData(strip->p_infoList());
    ASSERT_EQ(strip->p_curBannerIdx(), 0);
    // Two seconds of the wait are used up before the swipe. If the swipe did not restart the wait,
    // the strip would move on about 3 s later, inside the 4.5 s run below.
    RunFor(2.0);
    Touch(engine::TouchPhase::Began, {300, 300});
    // The finger goes from x 300 to 500 at the same height, 200 px to the right.
    Touch(engine::TouchPhase::Ended, {500, 300});
    Step();
    EXPECT_EQ(strip->p_curBannerIdx(), 2) << "a right swipe shows the previous, wrapping to the last";
    RunFor(4.5);
    EXPECT_EQ(strip->p_curBannerIdx(), 2) << "the change restarted the 5 s wait";
    RunFor(0.6);
    EXPECT_EQ(strip->p_curBannerIdx(), 0);

    // The dots only grow: a shorter list hides the rest.
    strip->SetData({Banner(ProductName::LEAGUE_UP_HORSE)});
    EXPECT_EQ(Dots(), "x..");
    EXPECT_EQ(strip->BannerObjectCount(), 3u) << "banner objects are kept per kind";
}

TEST_F(EventBannerViewerTest, APressThatMovedMoreThanTenPixelsIsADragAndTapsNothing)
{
    strip->SetData({Banner(ProductName::LEAGUE_UP_HORSE)});
    struct Case
    {
        float moved;
        bool taps;
    };
    // The two cases sit on either side of the limit: 11 px is more than ten and counts as a drag,
    // while exactly 10 px is still a tap.
    for (const Case& c : {Case{11.0f, false}, Case{10.0f, true}})
    {
        // Each case has to start in the lobby, since the result is read from whether the scene
        // became the shop.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        strip->SetData({Banner(ProductName::LEAGUE_UP_HORSE)});
        Step();
        Touch(engine::TouchPhase::Began, {200, 200});
        Touch(engine::TouchPhase::Moved, {200 + c.moved, 200});
        // The click is called by hand between the move and the release, while the press is still
        // held, so the outcome depends on what the strip has noted about the movement.
        strip->OnClick_Btn();
        Touch(engine::TouchPhase::Ended, {200 + c.moved, 200});
        Step();
        EXPECT_EQ(UI().p_curUIScene() == QeE_UI_SCENE::L_Shop, c.taps) << c.moved << " px";
    }
}

// The command line's taps reach the UI camera alone, never the frame's input.
TEST_F(EventBannerViewerTest, PressesInjectedIntoTheUICameraAreTapsEvenAfterADrag)
{
    // The UI camera's record of the last press outlives a test's world: one of this test's own.
    engine::ui::UICamera::InjectClick({-500, -500});
    Step();
    // Leaves the strip refusing clicks after a 60 px drag and returns whether it does. Without
    // that starting state the presses below would pass even if they did nothing to lift the
    // refusal.
    const auto drag = [this]
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        strip->SetData({Banner(ProductName::LEAGUE_UP_HORSE)});
        Step();
        Touch(engine::TouchPhase::Began, {200, 200});
        Touch(engine::TouchPhase::Moved, {260, 200});
        Touch(engine::TouchPhase::Ended, {260, 200});
        Step();
        return !strip->p_isCanOnClick();
    };

    // Down and up within one frame: the click comes before the drag check has seen the press.
    ASSERT_TRUE(drag());
    // No frame runs between press, click and release, so the strip has to recognise the new press
    // at the moment of the click.
    engine::ui::UICamera::InjectPress({200, 200});
    strip->OnClick_Btn();
    engine::ui::UICamera::InjectRelease({200, 200});
    Step();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop) << "a press and release in one frame";

    // Down while a frame takes its input and up two frames later, as the command line taps.
    ASSERT_TRUE(drag());
    bool press = true;
    engine::Runtime::Instance().SetInputHook(
        [&press]
        {
            engine::Services::BeginInputFrame();
            // The exchange clears the flag on first use, so a further run of the hook would begin
            // the input frame without pressing again.
            if (std::exchange(press, false))
                engine::ui::UICamera::InjectPress({200, 200});
        });
    Step();
    // The first hook refers to the local press flag, so it has to be replaced before this test
    // returns.
    engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
    EXPECT_TRUE(strip->p_isCanOnClick()) << "the drag check never saw the injected press";
    Step();
    strip->OnClick_Btn();
    engine::ui::UICamera::InjectRelease({200, 200});
    Step();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop) << "a press held over frames";
}

TEST_F(EventBannerViewerTest, TheFirstPurchaseBannerOpensTheEventPopupOnItsTab)
{
    BannerInfo first = Banner(ProductName::FIRST_IAP);
    first.attendanceEventRecord = FirstPurchaseRecord();
    strip->SetData({first});
    Step();
    Touch(engine::TouchPhase::Began, {200, 200});
    strip->OnClick_Btn();
    // One entry means the popup was opened once; the scene check after it shows that this banner
    // does not lead to the shop.
    EXPECT_EQ(popups->eventTabs, std::vector<int32_t>{3});
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
}

TEST_F(EventBannerViewerTest, EqualBeginsGoBySortOrderAndALaterBeginComesFirst)
{
    // Sort orders: pick-up 3, first purchase 2 (the content's file); the horse pack 10.
    BannerInfo pickUp = Banner(ProductName::CONFIRMED_PICK_UP, seconds(-600), seconds(3600));
    BannerInfo first = Banner(ProductName::FIRST_IAP);
    first.attendanceEventRecord = FirstPurchaseRecord();
    // This gives the first-purchase banner the same begin as pickUp, 600 s ago, so only the sort
    // orders, 2 against 3, can put it ahead.
    first.attendanceEventRecord->startDtm = Now() - seconds(600);
    BannerInfo later = Banner(ProductName::CONFIRMED_PICK_UP, seconds(-60), seconds(3600));
    BannerInfo none = Banner(ProductName::LEAGUE_UP_HORSE);
    strip->SetData({none, pickUp, first, later});
    std::vector<std::optional<engine::json::Instant>> begins;
    for (const auto& info : strip->p_infoList())
        begins.push_back(info.HasBeginTime() ? std::optional(info.GetBeginTime()) : std::nullopt);
    EXPECT_EQ(StripNames(),
              (std::vector<ProductName>{ProductName::CONFIRMED_PICK_UP, ProductName::FIRST_IAP,
                                        ProductName::CONFIRMED_PICK_UP, ProductName::LEAGUE_UP_HORSE}));
    // Two entries have the same product name, so the names alone cannot tell which came first. The
    // begins can: 60 s ago for later, 600 s ago for pickUp.
    EXPECT_EQ(begins[0], Now() - seconds(60)) << "the later begin first";
    EXPECT_EQ(begins[2], Now() - seconds(600));
    EXPECT_FALSE(begins[3].has_value()) << "no begin comes last";
}

TEST_F(EventBannerViewerTest, ABannerEndingWhileShownIsDroppedAndTheLastOneHidesTheStrip)
{
    // Two pick-up events: the earlier ending one goes alone, then the other.
    strip->SetData({Banner(ProductName::CONFIRMED_PICK_UP, seconds(-60), seconds(30)),
                    Banner(ProductName::CONFIRMED_PICK_UP, seconds(-120), seconds(3)),
                    Banner(ProductName::LEAGUE_UP_HORSE)});
    EXPECT_EQ(Dots(), "xoo");
    // The two pick-up events share one object and the horse pack has the other, so three pages
    // need two objects.
    EXPECT_EQ(strip->BannerObjectCount(), 2u) << "one object per kind";
    // The second event ends after 3 s, which 2.9 s and then 0.2 s more bracket. The total of 3.1 s
    // stays below the 5 s wait, so the page does not change by itself.
    RunFor(2.9);
    EXPECT_EQ(strip->p_infoList().size(), 3u);
    RunFor(0.2);
    ASSERT_EQ(strip->p_infoList().size(), 2u);
    EXPECT_EQ(*strip->p_infoList()[0].pickUpEvent->endDtm, Now() + seconds(30)) << "only its page went";
    EXPECT_EQ(Dots(), "xo.");
    EXPECT_EQ(strip->p_curBannerIdx(), 0);

    strip->SetData({Banner(ProductName::CONFIRMED_PICK_UP, seconds(-60), seconds(2))});
    RunFor(2.1);
    EXPECT_TRUE(strip->p_infoList().empty());
    EXPECT_FALSE(strip->Owner()->ActiveSelf());
}

TEST_F(EventBannerViewerTest, ABannerWithoutAnEndStaysAndShowsNoTime)
{
    strip->SetData({Banner(ProductName::NEW_CHARACTER_PACK)});
    RunFor(1.0);
    ASSERT_EQ(strip->p_infoList().size(), 1u);
    // The label exists in the banner's layout and is merely inactive, hence the separate checks
    // for null and for its state.
    QeUIL_ExpiredTimeLabel* time = strip->BannerOf(BannerType::Normal)->p_timeLabel();
    ASSERT_NE(time, nullptr);
    EXPECT_FALSE(time->Owner()->ActiveSelf());
}

TEST_F(EventBannerViewerTest, HidingTheStripStopsTheAutoAdvance)
{
    strip->SetData({Banner(ProductName::LEAGUE_UP_HORSE), Banner(ProductName::NEW_CHARACTER_PACK)});
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    Step();
    // 6 s is longer than the 5 s wait, so a timer still running would have moved the index to 1.
    RunFor(6.0);
    EXPECT_EQ(strip->p_curBannerIdx(), 0);
}

TEST_F(EventBannerViewerTest, KindsFollowTheProductName)
{
    struct Case
    {
        ProductName name;
        BannerType type;
    };
    for (const Case& c : {Case{ProductName::ARDEN_ACTUATION_PACK_01, BannerType::SkinPack},
                          Case{ProductName::LEAGUE_UP_DRAGON, BannerType::PromotionPack},
                          Case{ProductName::DAILY_PACK_B, BannerType::PromotionPack},
                          Case{ProductName::NEW_CHARACTER_PACK, BannerType::Normal},
                          Case{ProductName::FIRST_IAP, BannerType::Normal},
                          Case{ProductName::CONFIRMED_PICK_UP, BannerType::ConfiremdPickUp},
                          Case{ProductName::GEM_250, BannerType::None}})
        EXPECT_EQ(QeUIL_Lobby_EventBannerViewer::GetBannerType(c.name), c.type)
            << engine::Enum<ProductName>::Name(c.name);

    // A kind without a banner object still gets its dot and shows nothing.
    strip->SetData({Banner(ProductName::GEM_250), Banner(ProductName::LEAGUE_UP_HORSE)});
    EXPECT_EQ(Dots(), "xo");
    // The horse pack's object has been made, as the list contains its kind, but it stays inactive
    // while the page of kind None is the current one.
    EXPECT_FALSE(strip->BannerOf(BannerType::PromotionPack)->Owner()->ActiveSelf());
}

TEST_F(EventBannerViewerTest, BannerTextsComeFromTheBannerLook)
{
    // Known texts for these keys make the comparisons independent of the texts the game ships.
    ScopedTextRows texts{{"Lobby_LUI/Shop_Banner_Title/HorsePack", "Horse pack"},
                         {"Banner_Worth_LeagueUp", "Worth 3x"},
                         {"Lobby_LUI/Dimmed_Popup_Title/DailyPack", "Daily packs"}};
    strip->SetData({Banner(ProductName::LEAGUE_UP_HORSE)});
    auto* pack =
        static_cast<QeUIL_Lobby_EventBanner_PromotionPack*>(strip->BannerOf(BannerType::PromotionPack));
    EXPECT_EQ(pack->p_titleLabel()->Text(), "Horse pack");
    EXPECT_EQ(pack->p_valueLabel()->Text(), "Worth 3x");
    // The daily pack is of the same kind as the horse pack, so the same object is filled in again
    // and the pointer taken above stays usable.
    strip->SetData({Banner(ProductName::DAILY_PACK_C)});
    EXPECT_EQ(pack->p_titleLabel()->Text(), "Daily packs");
}

TEST_F(EventBannerViewerTest, APickUpBannerKeepsItsProgressUntilThePictureArrives)
{
    Player().p_pickUpEvents = std::vector<PickUpApi::PickUpEvent>{PickUp(1, seconds(-60), seconds(600))};
    strip->SetData({Banner(ProductName::CONFIRMED_PICK_UP, seconds(-60), seconds(600))});
    auto* pickUp =
        static_cast<QeUIL_Lobby_EventBanner_ConfirmedPickUp*>(strip->BannerOf(BannerType::ConfiremdPickUp));
    ASSERT_NE(pickUp, nullptr);
    // The picture server is not reachable here: the progress stays.
    RunFor(1.0);
    EXPECT_TRUE(pickUp->p_progressObj()->ActiveSelf());
    // Even the null texture counts as an arrived picture and ends the progress display.
    pickUp->SetBannerTexture(QeBannerConfig::GetNullTexture());
    EXPECT_FALSE(pickUp->p_progressObj()->ActiveSelf());
}

} // namespace
