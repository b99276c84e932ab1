// One status icon's number, mask, runs and flash; the grid's order and rows; the tooltip's lines.
// On the virtual clock (1/64 s frames).
#include "StatusIconLayout.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/SpringPosition.h"
#include "match/hud/StatusIcon.h"
#include "match/hud/StatusIconGrid.h"
#include "match/hud/StatusIconTooltip.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Drives status icons, their grid and their tooltip on the virtual clock and reads back what they
// show. SetUp leaves an empty grid, MakeIcon puts filled icons under it, and a test then starts a
// run or sets new data and moves time on with RunFor or Step. Reads follow those steps because
// labels, masks and positions change with the clock. An icon has one label for two uses: the run's
// seconds while a run goes on, and the stack otherwise. The tooltip test also builds the strip
// that holds the tooltip.
class StatusIconTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::EngineFixture::SetUp();
        // MakeIcon instantiates the icon by its template name, so the layout is registered before
        // a test body can ask for it.
        statusicons::RegisterLayout();
        gridObject = engine::SceneObject::Create("Grid");
        grid = gridObject->AddComponent<StatusIconGrid>();
        // The grid test works out its expected positions from the same constants, so grid and
        // expectations change together.
        grid->SetCellSize(statusicons::kCell, statusicons::kCell);
        grid->SetMaxPerLine(statusicons::kPerRow);
    }

    // The parent is gridObject, which makes the new icon one of the children the grid lays out.
    // Index 3 gives the first SetData argument "S103"; the added 100 keeps that text at three
    // digits for indices 0 to 899. The cool-down is 0 and the tooltip null, so a test that needs
    // either calls SetData again.
    StatusIcon* MakeIcon(int32_t group = 0, int32_t index = 0, RenewType renew = RenewType::NewIcon)
    {
        engine::SceneObject* copy = engine::TemplateRegistry::Instantiate("UIB_StatusIcon", gridObject);
        StatusIcon* icon = copy->GetComponent<StatusIcon>();
        icon->Init();
        icon->SetData("S" + std::to_string(100 + index), group, "Name", 0, "Desc", "", nullptr, engine::Color(),
                      index, renew);
        return icon;
    }

    engine::SceneObject* gridObject = nullptr;
    StatusIconGrid* grid = nullptr;
};

// One icon goes through the whole table, so a case also shows that the label of the case before it
// is replaced. Stack() must keep the number even where the label is blank.
TEST_F(StatusIconTest, TheNumberShowsTheStackByItsMaximum)
{
    struct Case
    {
        int32_t stack;
        int32_t maxStack;
        const char* label;
    };
    // The maximum picks the form: 5 prints both numbers, 99999 and 120000 print the stack alone, 0
    // and -1 print nothing. The last case has a stack of 0 and still prints "0/5", so a blank
    // label comes from the maximum and not from an empty stack.
    const Case cases[] = {{3, 5, "3/5"}, {7, 99999, "7"}, {7, 120000, "7"}, {7, 0, ""}, {7, -1, ""}, {0, 5, "0/5"}};
    StatusIcon* icon = MakeIcon();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.stack) + "/" + std::to_string(c.maxStack));
        icon->SetStack(c.stack, c.maxStack);
        EXPECT_EQ(icon->p_label(), c.label);
        EXPECT_EQ(icon->Stack(), c.stack);
    }
}

TEST_F(StatusIconTest, AFullDurationCountsDownEveryWholeSecondAndEndsOnce)
{
    StatusIcon* icon = MakeIcon();
    // Set before the run so that the label has something to return to: the countdown hides "2/3"
    // for ten seconds.
    icon->SetStack(2, 3);
    int ended = 0;
    icon->StartDuration(10.0f, 10.0f, [&] { ++ended; });
    EXPECT_EQ(icon->p_label(), "10");
    EXPECT_FLOAT_EQ(icon->p_maskFill(), 0.0f) << "a duration fills up from empty";
    std::vector<std::string> shown;
    for (int second = 0; second < 10; ++second)
    {
        // Read before the second is run. The reads fall at 0, 1 and so on to 9 s and give "10"
        // down to "1"; the tenth RunFor then reaches the end of the run.
        shown.push_back(icon->p_label());
        // One second is 64 frames of 1/64 s, a step that binary floating point holds exactly, so
        // ten of them add up to 10 s without drift.
        RunFor(1.0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(icon->p_isProgress());
    EXPECT_FLOAT_EQ(icon->p_maskFill(), 1.0f);
    EXPECT_EQ(icon->p_label(), "2/3") << "after the run the stack shows again";
    // A further second of idle frames must not call the end action again.
    RunFor(1.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(StatusIconTest, ARunCanStartPartWayAndACooldownRoundsUp)
{
    StatusIcon* icon = MakeIcon();
    // The first argument is the time left, the second the whole length. With 4 s left of 10, 6 s
    // count as elapsed and the mask starts at 6 / 10 = 0.6. The single frame run before the check
    // adds about 0.0016, well inside the tolerance.
    icon->StartDuration(4.0f, 10.0f);
    Step();
    EXPECT_EQ(icon->p_label(), "4");
    EXPECT_NEAR(icon->p_maskFill(), 0.6f, 0.01f);

    StatusIcon* cooling = MakeIcon(0, 1);
    cooling->StartCooltime(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(cooling->p_maskFill(), 1.0f) << "a cool-down empties from full";
    // Stops one frame short of the end. The 1/64 s still left rounds up to "1", and the next Step
    // finishes the run.
    RunFor(0.5 - kFrame);
    EXPECT_EQ(cooling->p_label(), "1");
    EXPECT_TRUE(cooling->p_isProgress());
    Step();
    EXPECT_FALSE(cooling->p_isProgress());
    EXPECT_FLOAT_EQ(cooling->p_maskFill(), 0.0f);
}

// Starting again on a KeepIcon icon takes the longer of the time left and the new maximum. With 3
// s left and a maximum of 8 the result is 8; with 9 s left it stays 9.
TEST_F(StatusIconTest, AKeptIconOnlyLengthensARunningRun)
{
    struct Case
    {
        const char* name;
        double elapsed; // of a 10 s run
        float again;    // the maximum it is started with again
        float left;     // seconds left afterwards
    };
    const Case cases[] = {{"3 s left, started with 8", 7.0, 8.0f, 8.0f}, {"9 s left, started with 8", 1.0, 8.0f, 9.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StatusIcon* icon = MakeIcon(0, 0, RenewType::KeepIcon);
        icon->StartDuration(10.0f, 10.0f);
        RunFor(c.elapsed);
        const float mask = icon->p_maskFill();
        // The 2 s given as the time does not decide the result in either case; the maximum in the
        // second argument does.
        icon->StartDuration(2.0f, c.again);
        EXPECT_NEAR(icon->p_remaining(), c.left, 1e-4);
        EXPECT_FLOAT_EQ(icon->p_maskFill(), mask) << "the elapsed time and the mask stay";
        // Half a second before the expected end the run must still go on, and one frame after it
        // must be over. This ties the remaining time to the real end of the run, not just to the
        // number reported.
        RunFor(c.left - 0.5);
        EXPECT_TRUE(icon->p_isProgress());
        RunFor(0.5 + kFrame);
        EXPECT_FALSE(icon->p_isProgress());
    }
}

// Every case is tried on an idle icon and on one with a run in progress, since the end action
// differs: an idle icon calls none, a running one calls the new action once and drops the old.
TEST_F(StatusIconTest, ARunWithoutTimeOrLengthShowsItsEndAndNeverCountsNaN)
{
    struct Case
    {
        const char* name;
        bool cooldown;
        float time;
        float length;
        // The mask at rest after the call: 1 for a duration, which fills up, and 0 for a
        // cool-down, which empties.
        float fill;
    };
    // A length of 0 would make the mask's division give NaN or infinity, so a length of zero or
    // less has to count as finished even when 5 s are asked for.
    const Case cases[] = {{"a duration of 0", false, 0.0f, 10.0f, 1.0f}, {"a cool-down of 0", true, 0.0f, 10.0f, 0.0f},
                          {"a duration of length 0", false, 5.0f, 0.0f, 1.0f},
                          {"a cool-down of length 0", true, 5.0f, 0.0f, 0.0f},
                          {"a negative length", false, 5.0f, -3.0f, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StatusIcon* idle = MakeIcon();
        idle->SetStack(1, 2);
        int ended = 0;
        if (c.cooldown)
            idle->StartCooltime(c.time, c.length, [&] { ++ended; });
        else
            idle->StartDuration(c.time, c.length, [&] { ++ended; });
        EXPECT_FLOAT_EQ(idle->p_maskFill(), c.fill);
        EXPECT_FALSE(idle->p_isProgress());
        EXPECT_EQ(idle->p_label(), "1/2");
        RunFor(0.5);
        EXPECT_FLOAT_EQ(idle->p_maskFill(), c.fill);
        EXPECT_EQ(ended, 0) << "no run started, so none ends";

        // During a run it ends that run on the next frame, with the new end action.
        StatusIcon* running = MakeIcon(0, 1);
        // Two counters tell the replaced action from the new one.
        int first = 0;
        int second = 0;
        running->StartDuration(6.0f, 6.0f, [&] { ++first; });
        RunFor(1.0);
        if (c.cooldown)
            running->StartCooltime(c.time, c.length, [&] { ++second; });
        else
            running->StartDuration(c.time, c.length, [&] { ++second; });
        Step();
        EXPECT_FALSE(running->p_isProgress());
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        EXPECT_FALSE(std::isnan(running->p_maskFill()));
        EXPECT_FLOAT_EQ(running->p_maskFill(), c.fill);
    }
}

TEST_F(StatusIconTest, EnableAndDisableEndARunWithoutItsActionAndEnableFlashes)
{
    StatusIcon* icon = MakeIcon();
    int ended = 0;
    icon->StartCooltime(5.0f, 5.0f, [&] { ++ended; });
    RunFor(1.0);
    // The cool-down still has 4 s to go. Enable puts the mask at a cool-down's end, 0, and leaves
    // the end action uncalled; the same counter is checked at the bottom for both runs.
    icon->Enable();
    EXPECT_FALSE(icon->p_isProgress());
    EXPECT_FLOAT_EQ(icon->p_maskFill(), 0.0f);
    EXPECT_TRUE(icon->p_isFlashing());
    engine::SceneObject* cover = icon->Owner()->Find("coverlight");
    EXPECT_TRUE(cover->ActiveSelf()) << "the lights show while it flashes";
    // The flash is sampled along its way: the scale is near 1.2 at 0.12 s, the lights are off by
    // 0.62 s, and the scale is back at 1 by 1.02 s.
    RunFor(0.12);
    EXPECT_NEAR(icon->Owner()->LocalScale().x, 1.2f, 0.01f);
    RunFor(0.5);
    EXPECT_FALSE(icon->p_isFlashing());
    EXPECT_FALSE(cover->ActiveSelf());
    RunFor(0.4);
    EXPECT_NEAR(icon->Owner()->LocalScale().x, 1.0f, 0.01f);

    icon->StartDuration(5.0f, 5.0f, [&] { ++ended; });
    icon->Disable();
    EXPECT_FLOAT_EQ(icon->p_maskFill(), 1.0f);
    // Longer than the 5 s the run would have taken, so a late end action would show up in the
    // counter.
    RunFor(6.0);
    EXPECT_EQ(ended, 0);
}

TEST_F(StatusIconTest, TheGridOrdersByGroupThenAgeInRowsGrowingUpward)
{
    // Made out of order: group 10 first, then groups 0 and 4 mixed.
    std::vector<StatusIcon*> icons = {MakeIcon(10, 0), MakeIcon(0, 1), MakeIcon(4, 2), MakeIcon(0, 3),
                                      MakeIcon(4, 4), MakeIcon(0, 5), MakeIcon(10, 6)};
    // Repeated passes must keep icons of one group in their order; the order is read after the
    // third.
    for (int pass = 0; pass < 3; ++pass)
        grid->Reposition();
    std::vector<int32_t> order;
    for (engine::SceneObject* child : grid->GetChildList())
        order.push_back(child->GetComponent<StatusIcon>()->p_iconIndex());
    // Group 0 holds indices 1, 3 and 5, group 4 holds 2 and 4, group 10 holds 0 and 6.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 5, 2, 4, 0, 6}));

    RunFor(2.0);
    // The sixth in order starts the second row, above the first.
    const engine::Vector3 sixth = icons[0]->Owner()->LocalPosition();
    EXPECT_NEAR(sixth.x, 0.0f, 0.2f);
    EXPECT_NEAR(sixth.y, statusicons::kCell, 0.2f);
    const engine::Vector3 second = icons[3]->Owner()->LocalPosition();
    EXPECT_NEAR(second.x, statusicons::kCell, 0.2f);
    EXPECT_NEAR(second.y, 0.0f, 0.2f);
    EXPECT_FALSE(icons[3]->Owner()->GetComponent<engine::ui::SpringPosition>()->IsRunning());

    // Seven icons at five a row: the top row is the second, its middle 1.5 cells up.
    EXPECT_FLOAT_EQ(grid->GetTopPosition(), statusicons::kCell * 1.5f);
}

TEST_F(StatusIconTest, TheTooltipShowsWhatTheTappedIconCarries)
{
    engine::SceneObject* strip = statusicons::BuildStrip();
    StatusIconTooltip* tooltip = strip->Find("Container/ToolTip")->GetComponent<StatusIconTooltip>();
    ASSERT_NE(tooltip, nullptr);
    StatusIcon* icon = MakeIcon();
    icon->SetData("S1", 0, "Fog", 12, "", "Seen by none", tooltip, engine::Color(), 0, RenewType::NewIcon);
    icon->OnClick();
    // The condition text is taken from the icon, so its wording is not fixed here. The check after
    // it rules out an empty text, which would match this line just as well.
    EXPECT_EQ(tooltip->p_nameCondition(), "[E46820FF]Fog[-] [88837BFF]" + icon->p_condition() + "[-] ");
    EXPECT_FALSE(icon->p_condition().empty()) << "a cool-down of 12 s names itself";
    EXPECT_EQ(tooltip->p_desc(), "") << "an empty description hides its line";
    EXPECT_EQ(tooltip->p_descAdd(), "Seen by none");
    RunFor(0.5);
    EXPECT_FLOAT_EQ(strip->Find("Container/ToolTip")->GetComponent<engine::ui::UIWidget>()->Alpha(), 1.0f);

    icon->SetData("S2", 0, "Calm", 0, "Quiet", "", tooltip, engine::Color(), 0, RenewType::NewIcon);
    icon->OnClick();
    // Without a cool-down the second colour pair stays in the line with nothing between its tags.
    EXPECT_EQ(tooltip->p_nameCondition(), "[E46820FF]Calm[-] [88837BFF][-] ");
    EXPECT_EQ(tooltip->p_desc(), "Quiet");
    EXPECT_EQ(tooltip->p_descAdd(), "");
    EXPECT_EQ(tooltip->p_shows(), 2);

    // An icon without a tooltip ignores the tap.
    MakeIcon(0, 1)->OnClick();
    // The count still stands at the two taps made with a tooltip.
    EXPECT_EQ(tooltip->p_shows(), 2);
}

} // namespace
