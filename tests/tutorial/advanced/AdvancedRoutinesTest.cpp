// The guided matches' base: the message strip and its skip button, the routines that wait on
// conditions and on one another, and the resumption on the overlay's first frame.
#include "ClassTutorialFixture.h"

namespace
{

using class_tutorial_test::ClassTutorialFixture;

// Starts each test in a fresh guided match with no AI players, its overlay present but idle, so
// that a routine the test starts is the only one writing to the strip.
class AdvancedRoutines : public ClassTutorialFixture
{
protected:
    void SetUp() override
    {
        ClassTutorialFixture::SetUp();
        // A fatal assertion inside the helper returns only from the helper. The wrapper ends SetUp
        // as well, before the null overlay would be used below.
        ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch(QeE_TUTORIAL_CODE::AT_First, 0, {}));
        // The first frame's resumption is stopped: these tests drive the base directly.
        Step(kFrame);
        // The stop must follow the frame: the resumption begins on that first frame, and left
        // running it would put its own text on the strip a second later.
        overlay->StopAllRoutines();
    }
};

TEST_F(AdvancedRoutines, SixKeysTakeTwelveSecondsAndTheStripKeepsTheLast)
{
    // Both ends of the range are included and the number is padded to three digits, so 2 to 7
    // gives six keys.
    const std::vector<std::string> keys = QeTutorialUI_Advanced::MessageKeys("dialogue2_system_", 2, 7);
    ASSERT_EQ(keys.front(), "dialogue2_system_002");
    ASSERT_EQ(keys.back(), "dialogue2_system_007");
    // A started routine runs up to its first wait inside StartRoutine, which is why the text and
    // the button are checked before any frame.
    const engine::Routine run = overlay->StartRoutine(overlay->Co_ShowSystemMessage(keys));
    EXPECT_TRUE(StripShows(keys[0])) << "the first text at once";
    EXPECT_TRUE(SkipShown());
    // The moments, in game time, at which each later text shows and the run ends.
    std::vector<double> changes;
    size_t shown = 0;
    bool buttonWhileShowing = true;
    // `at` starts at one frame because it is the time already passed once Step returns. Only the
    // next expected key is compared, so a text that is skipped or out of order leaves `changes`
    // too short. The limit of 13 seconds ends the loop if the run never does.
    for (double at = kFrame; at < 13.0 && !run.IsDone(); at += kFrame)
    {
        Step(kFrame);
        if (shown + 1 < keys.size() && StripShows(keys[shown + 1]))
        {
            changes.push_back(at);
            ++shown;
        }
        if (!run.IsDone())
            buttonWhileShowing = buttonWhileShowing && SkipShown();
        else
            changes.push_back(at);
    }
    ASSERT_EQ(changes.size(), keys.size()) << "five changes and the end";
    // Entry 0 is the change to the second key at 2.0 seconds and entry 5 is the end of the run at
    // 12.0. The tolerance is just over one frame of 0.05.
    for (size_t i = 0; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i], 2.0 * static_cast<double>(i + 1), 0.06)
            << "each key two seconds, " << keys[i];
    EXPECT_TRUE(buttonWhileShowing);
    EXPECT_TRUE(run.IsDone()) << "twelve seconds in all";
    EXPECT_FALSE(SkipShown()) << "the button goes after the sixth";
    EXPECT_TRUE(StripShows(keys.back())) << "the strip keeps the last text";

    // No keys: nothing shown, over at once.
    overlay->p_systemMsg()->SetActive(false);
    // The strip still holds the last run's text, so it is switched off first; otherwise the check
    // below would see that leftover.
    const engine::Routine none = overlay->StartRoutine(overlay->Co_ShowSystemMessage({}));
    EXPECT_TRUE(none.IsDone());
    EXPECT_FALSE(overlay->p_systemMsg()->activeInHierarchy());
}

TEST_F(AdvancedRoutines, TheSkipRunsOnceAndHidesItsButton)
{
    int skipped = 0;
    const engine::Routine run = overlay->StartRoutine(
        overlay->Co_ShowSystemMessage(QeTutorialUI_Advanced::MessageKeys("dialogue2_system_", 8, 12)));
    overlay->SetSystemMessageEvent(
        [&]
        {
            ++skipped;
            // At 2.1 seconds the run is on its second key, 009. Without the stop it would write
            // 010 over the last text about two seconds later.
            run.Stop();
            overlay->ShowSystemMessage("dialogue2_system_012");
        });
    Advance(2.1);
    ASSERT_TRUE(SkipShown());
    PressSkip();
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(StripShows("dialogue2_system_012"));
    // Five keys take ten seconds, so this passes the moment at which the run would have ended by
    // itself.
    Advance(10.0);
    EXPECT_TRUE(StripShows("dialogue2_system_012")) << "the stopped run shows nothing more";
    EXPECT_FALSE(SkipShown()) << "no second press until a new run shows the button";
}

TEST_F(AdvancedRoutines, NullAndFalseConditions)
{
    struct Case
    {
        const char* name;
        bool waitAction; // Co_WaitAction, else Co_WhileAction
        bool nullCondition;
        int actionsExpected;
    };
    for (const Case& c : {Case{"wait, null condition: the action at once", true, true, 1},
                          Case{"wait, false condition: the action at once", true, false, 1},
                          Case{"while, null condition: no action", false, true, 0},
                          Case{"while, false condition: no action", false, false, 0}})
    {
        SCOPED_TRACE(c.name);
        int actions = 0;
        // Left unassigned, this is an empty std::function, which throws when called; the routines
        // have to test for it before they ask it.
        QeTutorialUI_Advanced::Predicate condition;
        if (!c.nullCondition)
            condition = [] { return false; };
        const engine::Routine run =
            c.waitAction ? overlay->StartRoutine(overlay->Co_WaitAction(condition, [&] { ++actions; }))
                         : overlay->StartRoutine(overlay->Co_WhileAction(condition, 0.5, [&] { ++actions; }));
        // No frame has run, so all four cases must finish inside StartRoutine.
        EXPECT_EQ(actions, c.actionsExpected);
        EXPECT_TRUE(run.IsDone());
    }

    // While a condition holds: one wait, then the action, the condition tested before each wait.
    int rounds = 0;
    // The action changes its own condition: the rounds come at about 1, 2 and 3 seconds, none by
    // 0.9 and three by 3.9, and the third makes the condition false.
    overlay->StartRoutine(overlay->Co_WhileAction([&] { return rounds < 3; }, 1.0, [&] { ++rounds; }));
    Advance(0.9);
    EXPECT_EQ(rounds, 0);
    Advance(3.0);
    EXPECT_EQ(rounds, 3);
    // Waiting: the action once the condition fails, then the end.
    bool holds = true;
    int done = 0;
    const engine::Routine wait =
        overlay->StartRoutine(overlay->Co_WaitAction([&] { return holds; }, [&] { ++done; }));
    Advance(1.0);
    EXPECT_EQ(done, 0);
    holds = false;
    Advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(wait.IsDone());
}

TEST_F(AdvancedRoutines, AWaiterOnAStoppedRoutineWaitsUntilItIsStoppedItselfOrTheOtherResumes)
{
    // Two keys would take four seconds; the stop after one second leaves 013 on the strip and the
    // waiter pending.
    const engine::Routine slow = overlay->StartRoutine(
        overlay->Co_ShowSystemMessage(QeTutorialUI_Advanced::MessageKeys("dialogue2_system_", 13, 14)));
    int after = 0;
    const engine::Routine waiter = overlay->StartRoutine(overlay->Co_Action(slow, [&] { ++after; }));
    Advance(1.0);
    slow.Stop();
    Advance(10.0);
    EXPECT_EQ(after, 0) << "a stopped routine never ends its waiter";
    EXPECT_TRUE(waiter.IsRunning());
    EXPECT_TRUE(StripShows("dialogue2_system_013"));

    // Started again, the same object goes on from where it stopped, and its end frees the waiter.
    overlay->StartRoutine(slow);
    Advance(2.1);
    EXPECT_TRUE(StripShows("dialogue2_system_014"));
    Advance(2.1);
    EXPECT_TRUE(slow.IsDone());
    EXPECT_EQ(after, 1);

    // Stopping the waiter itself is the only other way out; Exit_Step stops every routine.
    const engine::Routine other = overlay->StartRoutine(
        overlay->Co_ShowSystemMessage(QeTutorialUI_Advanced::MessageKeys("dialogue2_system_", 15, 16)));
    // This waiter hangs on a routine that is already due to be stopped, so only Exit_Step can end
    // it. Its action must not run then, and `after` stays at 1.
    const engine::Routine second = overlay->StartRoutine(overlay->Co_Action(other, [&] { ++after; }));
    other.Stop();
    overlay->Exit_Step();
    EXPECT_FALSE(second.IsRunning());
    Advance(5.0);
    EXPECT_EQ(after, 1);
}

// Unlike AdvancedRoutines, no frame is run in advance, so the tests see the resumption from its
// start.
class Resumption : public ClassTutorialFixture
{
};

TEST_F(Resumption, AFreshMatchStartsStepOneASecondAfterTheFirstFrame)
{
    ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch(QeE_TUTORIAL_CODE::AT_First, 0, {}));
    Step(kFrame);
    EXPECT_FLOAT_EQ(overlay->p_touchBG()->Background()->Alpha(), 0.0f)
        << "the catcher clears after the intro";
    EXPECT_EQ(overlay->p_step(), 2) << "the manager's first step, then the resumed one";
    // The checks lie on both sides of the expected moment: 0.05 + 0.85 = 0.90 seconds is too early
    // for the text, and 1.20 is past the one-second wait.
    Advance(0.85);
    EXPECT_FALSE(StripShows("dialogue2_system_001"));
    Advance(0.3);
    EXPECT_TRUE(StripShows("dialogue2_system_001"));
    ASSERT_NE(overlay->p_goStep(), nullptr);
    EXPECT_EQ(overlay->p_goStep()->Name(), "Step2") << "step n runs while the counter is n + 1";
}

TEST_F(Resumption, ASavedStepBelowTheCounterIsNotTakenBack)
{
    ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch(QeE_TUTORIAL_CODE::AT_Second, 1, {}));
    Advance(1.2);
    // The counter ends at 2, as it does for a fresh match, so the saved 1 neither lowers it nor
    // skips the first text.
    EXPECT_EQ(overlay->p_step(), 2);
    EXPECT_TRUE(StripShows("dialogue3_system_001"));
}

} // namespace
