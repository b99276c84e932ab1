// The match's text alert on its shipped template and the virtual clock: timed alerts, the button
// alert and the whole-second countdown.
#include "OverlayScreen.h"

#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "match/hud/PanelTextAlert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{

// Shows alerts on one shared panel, moves the virtual clock and checks the text, the visible parts
// and how often each callback ran. An alert that reaches its end runs its callback first and
// closes a moment later, so the tests check the count, run a little longer and only then expect it
// closed. Since the panel is reused within a test, each new show must also clear what the previous
// one left, its pending callback included.
class PanelTextAlertTest : public overlay_test::OverlayScreen
{
protected:
    void SetUp() override
    {
        OverlayScreen::SetUp();
        Build({"UIB_TextAlert"});
        alert = PanelTextAlert::Instance();
        ASSERT_NE(alert, nullptr);
        ASSERT_NE(alert->p_desc(), nullptr);
        ASSERT_NE(alert->p_backShade(), nullptr);
        ASSERT_NE(alert->p_button(), nullptr);
        ASSERT_NE(alert->p_buttonDesc(), nullptr);
    }
    // The panel's own state and its object must agree; either alone could be stale.
    bool Shown() const { return alert->IsOpened() && alert->Owner()->ActiveSelf(); }
    bool ShadeShown() const { return alert->p_backShade()->ActiveInHierarchy(); }
    bool ButtonShown() const { return alert->p_button()->ActiveInHierarchy(); }
    // Raises the click directly on the button's trigger, so no pointer or hit test is involved.
    void Press() const { engine::ui::UIEventTrigger::Get(alert->p_button())->onClick.Raise(); }

    PanelTextAlert* alert = nullptr;
};

TEST_F(PanelTextAlertTest, ATimedAlertRunsItsCallbackThenClosesAndOneOfNoTimeStays)
{
    EXPECT_FALSE(alert->Owner()->ActiveSelf()) << "hidden until shown";
    int called = 0;
    alert->ShowTextAlert("Stay close to the fence.", 2.0f, true, {40.0f, 120.0f}, [&] { ++called; });
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(ShadeShown());
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(alert->p_text(), "Stay close to the fence.");
    EXPECT_FLOAT_EQ(alert->p_desc()->Owner()->LocalPosition().y, 120.0f);
    // The callback is due at 2 s: not yet at 1.9 s, done at 2.15 s.
    RunFor(1.9);
    EXPECT_EQ(called, 0);
    RunFor(0.25);
    EXPECT_EQ(called, 1);
    RunFor(0.2);
    EXPECT_FALSE(alert->IsOpened());
    EXPECT_FALSE(ShadeShown());

    // No time, not a number, or below 0: the alert stays and its callback never runs.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(duration);
        called = 0;
        alert->ShowTextAlert("Hold on.", duration, false, {}, [&] { ++called; });
        RunFor(0.3);
        EXPECT_FALSE(ShadeShown()) << "no shade unless it blocks";
        RunFor(30.0);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(called, 0);
    }
}

TEST_F(PanelTextAlertTest, ANewAlertReplacesTheOneOnScreenAndItsPendingCallback)
{
    int first = 0;
    int second = 0;
    alert->ShowTextAlert("First", 1.0f, true, {}, [&] { ++first; });
    RunFor(0.5);
    alert->ShowTextAlert("Second", 2.0f, false, {}, [&] { ++second; });
    EXPECT_EQ(alert->p_text(), "Second");
    EXPECT_FALSE(ShadeShown());
    // 1.5 s after the first show, past the 1 s at which that alert would have ended.
    RunFor(1.0);
    EXPECT_EQ(first, 0) << "the replaced alert's callback never runs";
    EXPECT_TRUE(Shown()) << "nor does it close the new one";
    RunFor(1.1);
    EXPECT_EQ(second, 1);

    // A callback that shows the next alert keeps that one on screen.
    alert->ShowTextAlert("Chained", 0.5f, false, {}, [&] { alert->ShowTextAlert("Next", 0.0f, false, {}, nullptr); });
    // The inner alert has no time, so it would be closed by now only if the end of the outer one
    // had closed it.
    RunFor(1.0);
    EXPECT_EQ(alert->p_text(), "Next");
    EXPECT_TRUE(alert->IsOpened());
}

TEST_F(PanelTextAlertTest, TheButtonRunsItsActionWithoutClosingAndTheEndPressesItOnce)
{
    int pressed = 0;
    alert->ShowTextAlertButton("Ready?", 3.0f, true, {}, [&] { ++pressed; }, "Go");
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(alert->p_buttonDesc()->Text(), "Go");
    RunFor(0.5);
    Press();
    EXPECT_EQ(pressed, 1);
    RunFor(0.5);
    EXPECT_TRUE(Shown()) << "a press does not close";
    // 3.1 s after the show the time is up. The press at 0.5 s was the first run of the action, the
    // end is the second.
    RunFor(2.1);
    EXPECT_EQ(pressed, 2) << "the end runs the button's action as if pressed";
    RunFor(0.2);
    EXPECT_FALSE(alert->IsOpened());

    // Without an action the button stays hidden, even though a caption was given.
    alert->ShowTextAlertButton("No button", 1.0f, false, {}, nullptr, "Go");
    EXPECT_FALSE(ButtonShown());
    RunFor(1.3);
    EXPECT_FALSE(alert->IsOpened());
}

TEST_F(PanelTextAlertTest, TheCountdownShowsEachWholeSecondRedBelowFiveAndClosesHalfASecondAfterZero)
{
    const std::string red = "[FF0000FF]";
    struct Case
    {
        int32_t count;
        std::vector<std::string> texts; // one a second from the show
    };
    // A count of n has n + 1 texts, because 0 is shown too. Five itself is plain and the red
    // starts at 4.
    const Case cases[] = {
        {3, {"Leave " + red + "3초[-]", "Leave " + red + "2초[-]", "Leave " + red + "1초[-]", "Leave " + red + "0초[-]"}},
        {0, {"Leave " + red + "0초[-]"}},
        {5,
         {"Leave 5초", "Leave " + red + "4초[-]", "Leave " + red + "3초[-]", "Leave " + red + "2초[-]",
          "Leave " + red + "1초[-]", "Leave " + red + "0초[-]"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        int done = 0;
        int pressed = 0;
        alert->ShowTextCounting("Leave", c.count, 1.0f, false, [&] { ++done; }, {}, [&] { ++pressed; }, "Stay");
        EXPECT_TRUE(ButtonShown());
        for (size_t i = 0; i < c.texts.size(); ++i)
        {
            EXPECT_EQ(alert->p_text(), c.texts[i]) << "second " << i;
            // The first number is there at once, and there is no wait after the last, so the
            // closing time below is measured from the zero.
            if (i + 1 < c.texts.size())
                RunFor(1.0);
        }
        // 0.45 s after the zero nothing has ended yet; at 0.55 s the callback has run.
        RunFor(0.45);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(alert->IsOpened());
        RunFor(0.1);
        EXPECT_EQ(done, 1) << "0.5 s after the last number";
        RunFor(0.15);
        EXPECT_FALSE(alert->IsOpened());
        EXPECT_EQ(pressed, 0) << "the countdown never presses the button";
    }
}

TEST_F(PanelTextAlertTest, ACountdownWithoutAStepStillReachesItsEnd)
{
    // No usable step means no wait between the numbers; the callback must still run exactly once.
    for (float step : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(step);
        int done = 0;
        alert->ShowTextCounting("Go", 3, step, true, [&] { ++done; }, {}, nullptr, "");
        RunFor(1.0);
        EXPECT_EQ(done, 1);
        RunFor(0.2);
        EXPECT_FALSE(alert->IsOpened());
    }
}

TEST_F(PanelTextAlertTest, AnAlertOpensAfterTheEndOfTheGame)
{
    // Both signs of a finished game are set, and the alert must open regardless.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    QeNetworkManager::Instance().isGameWin = true;
    alert->ShowTextAlert("The match is over.", 0.0f, false, {}, nullptr);
    EXPECT_TRUE(Shown());
}

} // namespace
