/*
 * Checks the lobby's small widgets: the countdown label, the elapsed-time text, the drop-down list
 * and the custom anchors. Time comes from a fake wall clock that the tests move by hand through
 * Tick, so every remaining time can be worked out exactly. The countdown tests write "marker" into
 * the label to see whether a frame rewrote it. The drop-down tests add a UI root of their own with
 * mouse input and collect the reported choices in chosen. Geometry is read only after an anchor
 * update, because changed anchors show no effect before that.
 */
#include "LobbyWidgetFixture.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "support/UITestRoot.h"
#include "ui/widgets/DateTimeString.h"
#include "ui/widgets/LobbyCustomAnchor.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

class LobbyWidgetsTest : public LobbyWidgetFixture
{
protected:
    engine::UtcTime Now() const { return services.WallClock().UtcNow(); }
    // One frame, the wall clock moved with it.
    void Tick(std::chrono::system_clock::duration step)
    {
        // The clock moves before the frame runs, so the widgets already see the new time in that
        // frame.
        services.WallClock().Advance(step);
        Step();
    }

    // "Timer" with its label and a shadow label below it.
    QeUIL_ExpiredTimeLabel* MakeTimeLabel()
    {
        // Both labels exist before the timer component is added, so it can find them from the
        // start.
        engine::SceneObject* object = engine::SceneObject::Create("Timer", UI().p_goUIRoot());
        object->AddComponent<engine::ui::UILabel>();
        engine::SceneObject::Create("Shadow", object)->AddComponent<engine::ui::UILabel>();
        return object->AddComponent<QeUIL_ExpiredTimeLabel>();
    }
    static std::string Main(QeUIL_ExpiredTimeLabel* timer) { return timer->TimeLabel()->Text(); }
    static std::string ShadowOf(QeUIL_ExpiredTimeLabel* timer) { return timer->ShadowLabel()->Text(); }
};

// ---- Countdown label ----

TEST_F(LobbyWidgetsTest, CountdownOfDaysIsRewrittenOnlyWhenTheHourChanges)
{
    QeUIL_ExpiredTimeLabel* timer = MakeTimeLabel();
    ASSERT_NE(timer->ShadowLabel(), nullptr);
    // 51 h 10 min is 2 d 3 h 10 min, and the minutes are dropped. The second argument also fills
    // the shadow label; the third, off here, wraps the text as "{0} left".
    timer->SetTimer(Now() + 51h + 10min, true, false);
    EXPECT_EQ(Main(timer), "2d 3h");
    EXPECT_EQ(ShadowOf(timer), "2d 3h");

    // A text of its own stays until the countdown has something new to show.
    timer->SetLabel("marker");
    // 1 + 8 minutes leave 2 d 3 h 1 min: the hour is still 3, so the marker must survive. The next
    // 2 minutes cross the hour.
    Tick(1min);
    Tick(8min);
    EXPECT_EQ(Main(timer), "marker") << "minutes do not count while a day or more is left";
    Tick(2min); // 2 d 2 h 59 min
    EXPECT_EQ(Main(timer), "2d 2h");
    EXPECT_TRUE(timer->IsCounting());
}

TEST_F(LobbyWidgetsTest, CountdownOfTheLastHoursFollowsMinutesThenEveryFrame)
{
    QeUIL_ExpiredTimeLabel* timer = MakeTimeLabel();
    // A duration instead of an end time, counted from now. The 30 s on top let the first Tick pass
    // without a change: after 10 s the label would still read 3 h 0 min.
    timer->SetTimer(3h + 30s, false, true);
    EXPECT_EQ(Main(timer), "3h 0m left");
    EXPECT_EQ(ShadowOf(timer), "") << "the shadow only when asked for";
    timer->SetLabel("marker");
    Tick(10s);
    EXPECT_EQ(Main(timer), "marker");
    Tick(30s); // 2 h 59 min 50 s
    EXPECT_EQ(Main(timer), "2h 59m left");

    // Setting a new time replaces the running countdown and writes its text at once, with no frame
    // in between.
    timer->SetTimer(50min, false, false);
    EXPECT_EQ(Main(timer), "50m 0s");
    for (int frame = 0; frame < 3; ++frame)
    {
        // The remaining time does not change in this loop, so only a rewrite in each frame can
        // remove the marker.
        timer->SetLabel("marker");
        Step(); // the wall clock stands: the same remaining time, written again
        EXPECT_EQ(Main(timer), "50m 0s") << "every frame end below one hour";
    }
    Tick(1s);
    EXPECT_EQ(Main(timer), "49m 59s");
}

TEST_F(LobbyWidgetsTest, CountdownEndsWithItsCallbackOnceAndKeepsItsLastText)
{
    QeUIL_ExpiredTimeLabel* timer = MakeTimeLabel();
    int ended = 0;
    timer->SetTimer(Now() + 2s, false, false, [&ended] { ++ended; });
    Tick(1s);
    EXPECT_EQ(Main(timer), "0m 1s");
    // 2.5 s have now passed of 2, so the remaining time would be -0.5 s; the label shows zero, not
    // a negative value.
    Tick(1500ms);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Main(timer), "0m 0s") << "a late last step reads as no time left";
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_TRUE(timer->Owner()->ActiveSelf());
    // One more frame past the end, since the callback must not run again.
    Tick(1s);
    EXPECT_EQ(ended, 1);

    // The callback may arm the label again.
    timer->SetTimer(Now() + 1s, false, false, [&] { timer->SetTimer(Now() + 1h, false, false); });
    Tick(2s);
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_EQ(Main(timer), "1h 0m");
}

TEST_F(LobbyWidgetsTest, CountdownToAPastDateClearsWithoutTheCallback)
{
    QeUIL_ExpiredTimeLabel* timer = MakeTimeLabel();
    // A countdown is started first, so that the past date has something to stop and both labels
    // have a text to lose.
    timer->SetTimer(Now() + 10min, true, false);
    ASSERT_TRUE(timer->IsCounting());
    int ended = 0;
    timer->SetTimer(Now() - 1s, true, false, [&ended] { ++ended; });
    EXPECT_FALSE(timer->Owner()->ActiveSelf());
    EXPECT_EQ(Main(timer), "");
    EXPECT_EQ(ShadowOf(timer), "");
    EXPECT_FALSE(timer->IsCounting()) << "the running countdown is gone too";
    // An end equal to the current time counts as over: counting needs an end strictly in the
    // future.
    timer->SetTimer(Now(), true, false, [&ended] { ++ended; });
    EXPECT_FALSE(timer->Owner()->ActiveSelf()) << "now is past as well";
    RunFor(1.0);
    EXPECT_EQ(ended, 0);
}

TEST_F(LobbyWidgetsTest, CountdownStopsWhenItsObjectIsHiddenOrCleared)
{
    QeUIL_ExpiredTimeLabel* timer = MakeTimeLabel();
    int ended = 0;
    timer->SetTimer(Now() + 1s, false, false, [&ended] { ++ended; });
    // Hiding ends the countdown for good; showing the object again does not resume it. The text
    // stays as it was, and the callback is dropped although the clock then passes the end.
    timer->Owner()->SetActive(false);
    timer->Owner()->SetActive(true);
    Tick(2s);
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Main(timer), "0m 1s");

    timer->SetTimer(Now() + 1s, false, false, [&ended] { ++ended; });
    // Clear hides the object and, with false, leaves the text in place.
    timer->Clear(false);
    EXPECT_FALSE(timer->Owner()->ActiveSelf());
    EXPECT_EQ(Main(timer), "0m 1s") << "kept without isLabelClear";
    // Setting a time shows the object again after Clear hid it, which is why it is active at the
    // end. StopTimer, unlike Clear, leaves it visible.
    timer->SetTimer(Now() + 1s, false, false, [&ended] { ++ended; });
    timer->StopTimer();
    Tick(2s);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(timer->Owner()->ActiveSelf());
}

// ---- Elapsed time ----

TEST_F(LobbyWidgetsTest, ElapsedTimeUsesItsLargestWholeUnit)
{
    const struct
    {
        std::chrono::system_clock::duration ago;
        const char* text;
    } cases[] = {
        {30s, "just now"}, {0s, "just now"},          {-5min, "just now"},
        {59s, "just now"}, {5min, "5 min ago"},       {59min + 59s, "59 min ago"},
        {1h, "1 h ago"},   {3h, "3 h ago"},           {23h + 59min, "23 h ago"},
        {24h, "1 d ago"},  {2 * 24h + 5h, "2 d ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeString::GetElapsedTime(Now() - c.ago), c.text)
            << std::chrono::duration_cast<std::chrono::seconds>(c.ago).count() << " s ago";
}

// ---- Drop-down ----

enum class SortKind
{
    Name = 1,
    Level = 2,
    Date = 3,
    Grade = 4,
};
// Shares the number 1 with SortKind::Name, so a comparison that looked at the number alone would
// confuse the two.
enum class OtherKind
{
    One = 1,
};

class DropDownTest : public LobbyWidgetsTest
{
protected:
    // The drop-down component is added last, when the panel's clip region, its anchors and the
    // grid are already set, because it takes its row size from that first view.
    void SetUp() override
    {
        LobbyWidgetsTest::SetUp();
        ui = std::make_unique<engine::UITestRoot>(services);
        // The panel hangs below the bottom edge of "Holder", one 240 x 50 row tall as laid out.
        engine::SceneObject* holder = engine::SceneObject::Create("Holder", ui->Root());
        holder->SetLocalPosition({0, 200, 0});
        holder->AddComponent<engine::ui::UIWidget>()->SetDimensions(240, 100);
        engine::SceneObject* object = engine::SceneObject::Create("DropDown", ui->Root());
        panel = object->AddComponent<engine::ui::UIPanel>();
        panel->SetClipping(engine::ui::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0}, {240, 50});
        panel->SetAnchorSide(engine::ui::Side::Left, holder, 0.0f, 0.0f);
        panel->SetAnchorSide(engine::ui::Side::Right, holder, 1.0f, 0.0f);
        // Top and bottom are both tied to the holder's bottom edge, at offsets 0 and -50. The
        // holder spans y 150 to 250, so the panel starts out from 150 down to 100.
        panel->SetAnchorSide(engine::ui::Side::Top, holder, 0.0f, 0.0f);
        panel->SetAnchorSide(engine::ui::Side::Bottom, holder, 0.0f, -50.0f);
        auto* grid = engine::SceneObject::Create("Grid", object)->AddComponent<engine::ui::UIGrid>();
        grid->SetArrangement(engine::ui::GridArrangement::Vertical);
        // The cell height of 10 differs from the row height: the rows are expected at 50, the
        // height of the panel's first view.
        grid->SetCellSize(240, 10);
        dropDown = object->AddComponent<QeUIL_DropDown_Panel>();
        dropDown->SetItemClickCallback([this](QeDropDownValue value) { chosen.push_back(value); });
    }
    void TearDown() override
    {
        // Torn down before the base fixture, whose services the root uses.
        ui.reset();
        LobbyWidgetsTest::TearDown();
    }

    // Returns the first count entries; count has to lie between 0 and 4, as the range is not
    // checked.
    static std::vector<QeUIL_DropDown_Panel::DropDownData> Entries(int count)
    {
        const std::vector<QeUIL_DropDown_Panel::DropDownData> all = {{SortKind::Name, "Name"},
                                                                     {SortKind::Level, "Level"},
                                                                     {SortKind::Date, "Date"},
                                                                     {SortKind::Grade, "Grade"}};
        return {all.begin(), all.begin() + count};
    }
    float Height()
    {
        // The list resizes by moving anchors, so they are applied before the clip rectangle is
        // read; otherwise the old height would come back.
        panel->UpdateAnchors();
        return panel->FinalClipRect().Height();
    }
    // One flag per row that was ever made, including rows hidden after a shorter list.
    std::vector<bool> Markers() const
    {
        std::vector<bool> markers;
        for (const auto& item : dropDown->Items())
            markers.push_back(item->IsSelectShown());
        return markers;
    }
    // A press and release of the left mouse button over a point of the root, one frame each.
    void Tap(engine::Vector2 at)
    {
        // The pointer is moved before the press so that both press and release happen over the
        // same point.
        services.Input().MoveMouse(ui->ScreenPoint(at).ToPoint2());
        services.Input().PressMouseButton(0);
        Step();
        services.Input().ReleaseMouseButton(0);
        Step();
    }

    std::unique_ptr<engine::UITestRoot> ui;
    engine::ui::UIPanel* panel = nullptr;
    QeUIL_DropDown_Panel* dropDown = nullptr;
    std::vector<QeDropDownValue> chosen;
};

TEST_F(DropDownTest, IsExactlyAsTallAsItsRowsAndSelectsTheFirst)
{
    EXPECT_EQ(dropDown->ItemSize(), (engine::Vector2{240, 50})) << "each row as large as the first view";
    // Half of the row height of 50, downwards.
    EXPECT_EQ(panel->ClipOffset(), (engine::Vector2{0, -25}));
    dropDown->SetData({}, engine::ui::TextAlignment::Left);
    EXPECT_TRUE(dropDown->Items().empty()) << "nothing for an empty list";

    dropDown->SetData(Entries(4), engine::ui::TextAlignment::Left);
    ASSERT_EQ(dropDown->Items().size(), 4u);
    // 4 rows x 50; with two entries below it is 2 x 50 = 100.
    EXPECT_EQ(Height(), 200.0f);
    EXPECT_EQ(dropDown->p_curSelectedType(), QeDropDownValue(SortKind::Name));
    auto* third = dropDown->Items()[2].Get();
    EXPECT_EQ(third->Label()->Text(), "Date");
    EXPECT_EQ(third->Label()->Alignment(), engine::ui::TextAlignment::Left);
    EXPECT_EQ(third->Widget()->Width(), 240);
    EXPECT_EQ(third->Widget()->Height(), 50);
    EXPECT_EQ(third->Owner()->Parent()->Name(), "Grid");
    // The first entry is selected, yet no row is marked: markers follow ActiveSelectObjOfItem, not
    // SetData.
    EXPECT_EQ(Markers(), (std::vector<bool>{false, false, false, false}));

    dropDown->SetData(Entries(2), engine::ui::TextAlignment::Right);
    EXPECT_EQ(dropDown->Items().size(), 4u) << "rows are kept";
    // Rows are reused, so a shorter list switches the surplus ones off instead of removing them,
    // and the height counts only the rows in use.
    EXPECT_FALSE(dropDown->Items()[3]->Owner()->ActiveSelf());
    EXPECT_EQ(Height(), 100.0f);
}

TEST_F(DropDownTest, AChoiceReportsOnlyAChangedSelectionAndAlwaysHides)
{
    dropDown->SetData(Entries(4), engine::ui::TextAlignment::Center);
    // Rows are named by index, so Item2 is the third entry, Date. That chosen holds nothing else
    // also shows that SetData's own selection of Name was not reported.
    Click(dropDown->Items()[2].Get(), "UIL_DropDown_Item2");
    EXPECT_EQ(chosen, std::vector<QeDropDownValue>{SortKind::Date});
    EXPECT_TRUE(chosen.front().Is<SortKind>());
    EXPECT_EQ(chosen.front().As<SortKind>(), SortKind::Date);
    EXPECT_FALSE(dropDown->Owner()->ActiveSelf());

    dropDown->Owner()->SetActive(true);
    dropDown->OnClick_Btn_Item(SortKind::Date);
    EXPECT_EQ(chosen.size(), 1u) << "the selected entry again only hides";
    EXPECT_FALSE(dropDown->Owner()->ActiveSelf());

    dropDown->Owner()->SetActive(true);
    // Moves the marker without reporting a choice. A value that matches no row, as in the next
    // call, clears every marker.
    dropDown->ActiveSelectObjOfItem(SortKind::Level);
    EXPECT_EQ(Markers(), (std::vector<bool>{false, true, false, false}));
    dropDown->ActiveSelectObjOfItem(OtherKind::One);
    EXPECT_EQ(Markers(), (std::vector<bool>{false, false, false, false}))
        << "another enumeration's 1 is no Name";
    EXPECT_FALSE(QeDropDownValue(OtherKind::One) == QeDropDownValue(SortKind::Name));
}

TEST_F(DropDownTest, ATapOnNothingHidesItOnTheNextFrame)
{
    dropDown->SetData(Entries(3), engine::ui::TextAlignment::Left);
    RunFrames(5);
    EXPECT_TRUE(dropDown->Owner()->ActiveSelf()) << "no tap, no closing";

    // A tap on another control of the interface leaves it open.
    engine::SceneObject* other = engine::SceneObject::Create("Other", ui->Root());
    other->SetLocalPosition({-400, 0, 0});
    other->AddComponent<engine::ui::UIWidget>()->SetDimensions(100, 100);
    other->AddComponent<engine::ui::UIBoxCollider>()->SetSize({100, 100});
    // A collider makes this control something a tap can hit, so the tap did not land on nothing.
    Tap({-400, 0});
    // Closing comes one frame after the release, so without this extra frame the check would hold
    // even for a tap that closes the list.
    Step();
    EXPECT_TRUE(dropDown->Owner()->ActiveSelf());

    Tap({400, -300});
    EXPECT_TRUE(dropDown->Owner()->ActiveSelf()) << "not in the frame of the release";
    Step();
    EXPECT_FALSE(dropDown->Owner()->ActiveSelf());
    EXPECT_TRUE(chosen.empty());

    // Shown again, it watches again.
    dropDown->Owner()->SetActive(true);
    Tap({400, -300});
    Step();
    EXPECT_FALSE(dropDown->Owner()->ActiveSelf());
}

// ---- Custom anchors ----

TEST_F(LobbyWidgetsTest, CustomAnchorsMoveTheSidesOfThePanelElseTheWidget)
{
    engine::UITestRoot ui(services);
    engine::SceneObject* frame = engine::SceneObject::Create("Frame", ui.Root());
    frame->AddComponent<engine::ui::UIWidget>()->SetDimensions(400, 200);

    engine::SceneObject* bar = engine::SceneObject::Create("Bar", frame);
    auto* widget = bar->AddComponent<engine::ui::UIWidget>();
    widget->SetAnchor(frame);
    widget->UpdateAnchors();
    auto* anchor = bar->AddComponent<LobbyCustomAnchor>();
    // Arguments are the left and right fractions, then their pixel offsets. On the 400 wide frame
    // the left side is 0.5 x 400 + 10 = 210 and the right side 400 - 20 = 380, which gives 170.
    anchor->SetAnchor(0.5f, 1.0f, 10, -20);
    EXPECT_EQ(widget->Width(), 400) << "at the next anchor update";
    widget->UpdateAnchors();
    EXPECT_EQ(widget->Width(), 170); // from the centre + 10 to the right edge - 20
    EXPECT_EQ(widget->Height(), 200) << "the two-side form leaves bottom and top";
    EXPECT_EQ(widget->Anchor(engine::ui::Side::Left).target.Get(), frame);

    // The four-side form takes the fractions as left, right, bottom, top and the offsets in the
    // same order. Bottom is 0.5 x 200 = 100 and top 200 - 10 = 190, so the height is 90; the
    // earlier offsets 10 and -20 are replaced by 0.
    anchor->SetAnchor(0.0f, 1.0f, 0.5f, 1.0f, 0, 0, 0, -10);
    widget->UpdateAnchors();
    EXPECT_EQ(widget->Width(), 400);
    EXPECT_EQ(widget->Height(), 90);

    // With a panel and a widget the panel's anchors move.
    engine::SceneObject* clip = engine::SceneObject::Create("Clip", frame);
    auto* panel = clip->AddComponent<engine::ui::UIPanel>();
    panel->SetClipping(engine::ui::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0}, {10, 10});
    panel->SetAnchor(frame);
    // Its anchors are never set, so the check below would notice if the call moved the widget as
    // well. The panel ends at 0.5 x 400 = 200 wide.
    auto* inner = clip->AddComponent<engine::ui::UIWidget>();
    clip->AddComponent<LobbyCustomAnchor>()->SetAnchor(0.0f, 0.5f, 0, 0);
    panel->UpdateAnchors();
    EXPECT_EQ(panel->FinalClipRect().Width(), 200.0f);
    EXPECT_FALSE(inner->Anchor(engine::ui::Side::Left).IsSet());

    // Neither: nothing to move.
    engine::SceneObject* bare = engine::SceneObject::Create("Bare", frame);
    // With neither component the call has to return quietly and must not add a widget of its own.
    bare->AddComponent<LobbyCustomAnchor>()->SetAnchor(0.0f, 1.0f, 0.0f, 1.0f, 1, 2, 3, 4);
    EXPECT_EQ(bare->GetComponent<engine::ui::UIWidget>(), nullptr);
}

} // namespace
