/*
 * Drives a tutorial overlay the way a player meets it: the background that catches taps, the
 * speech box, fades, steps, highlighted copies of real widgets, the guide arrow and the back lock.
 * The overlay, its catcher, the real button and the manager come from the fixture, where the
 * overlay runs as tutorial 6. Taps go in through UICamera, and a frame is stepped before their
 * effect is read. Steps start after their delay and put their object under the overlay, where
 * copies of widgets are then placed. Those copies, the skip button and the speech box share one
 * running panel depth, which starts again from the overlay's own with each step.
 */
#include "engine/runtime/Object.h"
#include "tutorial/OverlayFixture.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/QeUIT_FadeInOut.h"

#include <gtest/gtest.h>

namespace
{

class QeTutorialUITest : public OverlayFixture
{
protected:
    // Reads the object's own panel only; the object must carry one, as a missing panel is not
    // checked for.
    int Depth(engine::SceneObject* object) const
    {
        return object->GetComponent<engine::ui::UIPanel>()->Depth();
    }
};

TEST_F(QeTutorialUITest, AFreshCatcherDimsTheScreenAndItsSkipEndsTheTutorial)
{
    ASSERT_NE(Catcher(), nullptr);
    EXPECT_EQ(Catcher()->Owner()->Parent(), overlayObject);
    EXPECT_FLOAT_EQ(Catcher()->Background()->Alpha(), 0.66f);
    ASSERT_NE(Catcher()->SkipButton(), nullptr);
    EXPECT_TRUE(Catcher()->SkipButton()->ActiveInHierarchy());
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*Catcher()->SkipButton()));
    Step();
    EXPECT_EQ(Manager().p_curTutorial(), nullptr);
    // Skipping counts as completing: the tutorial is marked done and its row is gone from the
    // manager as well.
    EXPECT_TRUE(Manager().IsCompleteTutorial(6));
    EXPECT_EQ(Manager().GetTutorial(6), nullptr);
    // The overlay object is looked for one frame later than the manager's state.
    Step();
    EXPECT_TRUE(overlayObject == nullptr || engine::FindActiveObject("TestOverlay") == nullptr);
}

TEST_F(QeTutorialUITest, ABackgroundTapReachesTheEnabledSpeechBoxOnce)
{
    overlay->StartTutorial();
    Step();
    QeTutorialUI_Dialogue* box = overlay->p_messageBox();
    ASSERT_NE(box, nullptr);
    // Three lines are queued so that a tap counted twice would show: it would end on "line_3" and
    // not on "line_2".
    box->AddMessage({{"line_1", "", "", nullptr}, {"line_2", "", "", nullptr}, {"line_3", "", "", nullptr}},
                    nullptr);
    // The enabled box listens to the catcher exactly once. A second registration would turn one
    // tap into two steps.
    EXPECT_EQ(Catcher()->TouchListenerCount(), 1u);
    // A corner of the background: the speech box lies over its centre.
    const engine::Vector2 corner = root->ScreenPoint({-600, 320});
    // Makes sure the background is the topmost hit at this point; if the box covered it, the tap
    // would test the box's own handler.
    ASSERT_EQ(engine::ui::UICamera::RaycastAll(corner).front(), Catcher()->Background()->Owner());
    engine::ui::UICamera::InjectClick(corner);
    Step();
    EXPECT_EQ(box->p_shownKey(), "line_2") << "one tap, one line";
    // The box's own tap is refused while it ignores touches; the background's still advances.
    box->DontTouch(true);
    box->OnTouchBox();
    EXPECT_EQ(box->p_shownKey(), "line_2");
    // Disabling the box takes its listener off the catcher, so a hidden box cannot be advanced by
    // later taps.
    box->Owner()->SetActive(false);
    EXPECT_EQ(Catcher()->TouchListenerCount(), 0u);
    // The catcher takes a tap at most every half second. Without this wait the tap could be
    // refused for its timing, and the check would pass for the wrong reason.
    RunFor(0.6);
    engine::ui::UICamera::InjectClick(corner);
    Step();
    EXPECT_EQ(box->p_shownKey(), "line_2");
}

// One fade together with the frame at which its action has to run.
struct FadeCase
{
    const char* what;
    bool fadeIn;
    float delay;
    // Length of the fade in seconds; with 0 the alpha goes to its end value in a single move.
    float play;
    float alphaAtEnd;
    // Frames of 1/64 s from the start until the action has run.
    int frames;
};

TEST_F(QeTutorialUITest, FadesReachTheirEndAndRunTheirActionOnce)
{
    // The half-second delay is 0.5 x 64 = 32 frames. The half-second fade goes in 50 ticks of 0.01
    // s, and as a frame lasts longer than a tick, each tick costs a whole frame: 50 frames and one
    // more make 51, about 0.8 s of game time. Changing the tick count or the frame length changes
    // these numbers.
    const FadeCase cases[] = {
        {"in at once", true, 0.0f, 0.0f, 1.0f, 1},
        {"out after half a second", false, 0.5f, 0.0f, 0.0f, 32},
        {"in over half a second: 50 ticks", true, 0.0f, 0.5f, 1.0f, 51},
    };
    for (const FadeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        QeUIT_FadeInOut* fade = overlay->p_fadeInOut();
        ASSERT_NE(fade, nullptr);
        // Starts from the opposite end, so that the final alpha can only come from the fade.
        fade->Panel()->SetAlpha(c.fadeIn ? 0.0f : 1.0f);
        int ran = 0;
        int ranAtFrame = -1;
        int frame = 0;
        fade->SetUI(c.fadeIn, c.delay, c.play,
                    [&]
                    {
                        ++ran;
                        ranAtFrame = frame;
                    });
        // Even a fade without delay or length does not run its action inside SetUI; the first case
        // expects it one frame later.
        EXPECT_EQ(ran, 0);
        // The limit of 200 frames turns a fade that never ends into a failed check and not an
        // endless loop.
        while (ran == 0 && frame < 200)
        {
            ++frame;
            Step();
        }
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(ranAtFrame, c.frames);
        EXPECT_FLOAT_EQ(fade->Alpha(), c.alphaAtEnd);
        // A few frames more would reveal an action that runs a second time.
        RunFrames(5);
        EXPECT_EQ(ran, 1);
    }
}

TEST_F(QeTutorialUITest, AFadeOutReplacesARunningFadeIn)
{
    QeUIT_FadeInOut* fade = overlay->p_fadeInOut();
    ASSERT_NE(fade, nullptr);
    std::vector<std::string> ran;
    fade->FadeIn(0.0f, 0.5f, [&] { ran.push_back("in"); });
    // Ten frames are well inside the 51 that a half-second fade takes, so the fade-in is still
    // running when the fade-out comes.
    RunFrames(10);
    fade->FadeOut(0.0f, 0.5f, [&] { ran.push_back("out"); });
    RunFrames(3);
    // Both fades share one stored action. The interrupted fade-in closes early and runs what is
    // stored by then, the fade-out's action; its own is lost. An action that interrupts a running
    // fade must therefore bear being run twice.
    EXPECT_EQ(ran, (std::vector<std::string>{"out"})) << "the fade-in ends with the action stored last";
    // Together with the 3 frames above this exceeds the 51 frames of the fade-out, which then runs
    // the action at its own end.
    RunFrames(60);
    EXPECT_EQ(ran, (std::vector<std::string>{"out", "out"}));
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
}

TEST_F(QeTutorialUITest, StepsShowTheirObjectsAndMakeAMissingOne)
{
    std::vector<std::string> started;
    // The name is read when the action runs, not when it is handed over, so it shows which step
    // object was current at that moment.
    overlay->SetStartFunc([&] { started.push_back(overlay->p_goStep()->Name()); }, nullptr, 0.0f);
    overlay->StartTutorial();
    Step();
    ASSERT_EQ(started, (std::vector<std::string>{"Step1"}));
    EXPECT_TRUE(overlay->p_goStep()->ActiveInHierarchy());
    EXPECT_EQ(overlay->p_goStep()->Parent()->Name(), "StepObject");
    // Step 2 lies directly under the root; the step change hides the loose child but keeps the
    // catcher and the step root.
    overlay->NextStep([&] { started.push_back(overlay->p_goStep()->Name()); }, nullptr, 0.25f);
    // 0.2 s lies before the delay of 0.25 s and the further 0.1 s beyond it, which brackets the
    // moment the step starts.
    RunFor(0.2);
    EXPECT_EQ(started.size(), 1u) << "shown after its delay";
    RunFor(0.1);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], "Step2");
    EXPECT_FALSE(overlayObject->Find("Loose")->ActiveSelf());
    EXPECT_TRUE(Catcher()->Owner()->ActiveSelf());
    EXPECT_TRUE(overlayObject->Find("StepObject")->ActiveSelf());
    int updates = 0;
    // The second action is the step's update, which runs while the step is shown; only its having
    // run is checked below, not how often.
    overlay->NextStep([&] { started.push_back(overlay->p_goStep()->Name()); }, [&] { ++updates; }, 0.0f);
    RunFrames(3);
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[2], "Step3");
    EXPECT_EQ(overlay->p_goStep()->Parent()->Name(), "StepObject") << "an empty Step3 is made";
    EXPECT_GE(updates, 1);
    EXPECT_FALSE(overlayObject->Find("Step2")->ActiveSelf());
}

TEST_F(QeTutorialUITest, DeactivatingTheOverlayDropsAPendingStep)
{
    int started = 0;
    overlay->NextStep([&] { ++started; }, nullptr, 0.1f);
    overlayObject->SetActive(false);
    // The 0.3 s spent inactive and the 0.3 s after reactivation each exceed the delay of 0.1 s.
    // The step is thus shown to be dropped, not merely held back until the overlay returns.
    RunFor(0.3);
    overlayObject->SetActive(true);
    RunFor(0.3);
    EXPECT_EQ(started, 0);
}

TEST_F(QeTutorialUITest, AHighlightedCopySitsOverTheRealButtonAndForwardsOneTap)
{
    for (bool clearSet : {false, true})
    {
        SCOPED_TRACE(clearSet ? "ClearSet" : "forwarded");
        realClicks = 0;
        // Each round gets a step of its own, since the copy is placed under the current step's
        // object.
        overlay->NextStep(nullptr, nullptr, 0.0f);
        Step();
        int ended = 0;
        // False leaves the copy tappable; true makes one that is only looked at, with its
        // colliders off.
        engine::SceneObject* copy = overlay->FocusUI(real, false);
        ASSERT_NE(copy, nullptr);
        // The copy's tap always runs the end action. With clearSet true it stops there, and with
        // false it is also passed on to the real button, hence 0 or 1 in `realClicks`.
        overlay->AddButtonUI(
            copy, real, [&] { ++ended; }, clearSet);
        EXPECT_EQ(copy->Name(), "Btn_Real");
        EXPECT_EQ(copy->Parent(), overlay->p_goStep());
        EXPECT_NEAR(copy->Position().x, real->Position().x, 1e-3);
        EXPECT_NEAR(copy->Position().y, real->Position().y, 1e-3);
        ASSERT_TRUE(engine::ui::UICamera::ClickObject(*copy)) << "the copy is on top";
        Step();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(realClicks, clearSet ? 0 : 1);
        RunFor(1.0);
    }
    // No widget to copy gives no copy, so a caller has to check the result before using it.
    EXPECT_EQ(overlay->FocusUI(nullptr, true), nullptr);
}

TEST_F(QeTutorialUITest, ACopyWithoutCollidersLetsTheTapFallToTheCatcher)
{
    overlay->NextStep(nullptr, nullptr, 0.0f);
    Step();
    int touches = 0;
    const engine::Subscription token = Catcher()->AddTouch([&] { ++touches; });
    engine::SceneObject* copy = overlay->FocusUI(real, true);
    ASSERT_NE(copy, nullptr);
    // The copy is still drawn over the button but can no longer be hit.
    EXPECT_FALSE(copy->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    const auto point = engine::ui::UICamera::ScreenPointOf(*copy);
    ASSERT_TRUE(point.has_value());
    // The tap is sent to the screen point because the copy itself cannot be clicked. It lands on
    // the catcher, which lies between the copy and the real button and so shields the button.
    engine::ui::UICamera::InjectClick(*point);
    Step();
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(realClicks, 0);
}

TEST_F(QeTutorialUITest, DepthsCountUpFromTheOverlaysOwn)
{
    overlay->SetStartFunc(nullptr, nullptr, 0.0f);
    EXPECT_EQ(Depth(overlayObject), 30);
    EXPECT_EQ(Catcher()->SkipPanel()->Depth(), 31);
    overlay->StartTutorial();
    Step();
    QeTutorialUI_Dialogue* box = overlay->p_messageBox();
    ASSERT_NE(box, nullptr);
    // The copy's panel takes 30 + 1 = 31, the skip button's panel is lifted above it to 32 and the
    // box goes one higher to 33. The box is not counted in the running depth, which stays at 32.
    overlay->FocusUI(real->Parent(), true);
    EXPECT_EQ(Depth(overlay->p_goStep()->Find("RealScreen")), 31);
    EXPECT_EQ(Catcher()->SkipPanel()->Depth(), 32);
    EXPECT_EQ(Depth(box->Owner()), 33);
    // A copy with two panels.
    engine::SceneObject* twoPanels = engine::SceneObject::Create("TwoPanels", root->Root());
    twoPanels->AddComponent<engine::ui::UIPanel>();
    engine::SceneObject::Create("Inner", twoPanels)->AddComponent<engine::ui::UIPanel>();
    // Counting on from 32, the two panels take 33 and 34 in parent-first order, the skip panel 35
    // and the box 36. Skip button and box have to be lifted after every copy, or the new panels
    // would cover them.
    engine::SceneObject* copy = overlay->FocusUI(twoPanels, true);
    EXPECT_EQ(Depth(copy), 33);
    EXPECT_EQ(Depth(copy->Find("Inner")), 34);
    EXPECT_EQ(Catcher()->SkipPanel()->Depth(), 35);
    EXPECT_EQ(Depth(box->Owner()), 36);
    overlay->NextStep(nullptr, nullptr, 0.0f);
    EXPECT_EQ(overlay->p_topPanelDepth(), 30) << "each step counts from the overlay again";
    // With a base given, the panels count from that base, 11 and 12, and the overlay's running
    // depth is left alone.
    overlay->SetPanelDepth(twoPanels, 10);
    EXPECT_EQ(Depth(twoPanels), 11);
    EXPECT_EQ(Depth(twoPanels->Find("Inner")), 12);
    EXPECT_EQ(overlay->p_topPanelDepth(), 30);
}

TEST_F(QeTutorialUITest, TheArrowSitsOnTheSideItIsAskedFor)
{
    struct Case
    {
        E_DIRECTION dir;
        float x, y, turn;
    };
    // The arrow goes to the edge or corner of the target, half its size from the centre: 200 / 2 =
    // 100 and 100 / 2 = 50. Center has no edge, so its position is just the added offset of 5 and
    // 7.
    for (const Case& c : {Case{E_DIRECTION::Right, 100, 0, 90}, Case{E_DIRECTION::Top, 0, 50, 0},
                          Case{E_DIRECTION::BottomLeft, -100, -50, 135}, Case{E_DIRECTION::Center, 5, 7, 0}})
    {
        SCOPED_TRACE(std::string(engine::Enum<E_DIRECTION>::Name(c.dir)));
        const float addX = c.dir == E_DIRECTION::Center ? 5.0f : 0.0f;
        const float addY = c.dir == E_DIRECTION::Center ? 7.0f : 0.0f;
        // A widget of 200 x 100 of its own: the arrow, once on a widget, counts in its bounds.
        engine::SceneObject* target = engine::SceneObject::Create("Target", root->Root());
        target->AddComponent<engine::ui::UISprite>()->SetDimensions(200, 100);
        engine::SceneObject* arrow = overlay->LocateGuideArrow(target, c.dir, addX, addY);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->Parent(), target);
        EXPECT_NEAR(arrow->LocalPosition().x, c.x, 1e-3);
        EXPECT_NEAR(arrow->LocalPosition().y, c.y, 1e-3);
        const float turn = arrow->LocalEulerAngles().z;
        // Compares angles modulo 360: 450 read for an expected 90 gives 450 - 90 + 720 = 1080,
        // which leaves 0. The 720 keeps the dividend positive, as fmod takes over its sign.
        EXPECT_NEAR(std::fmod(turn - c.turn + 720.0f, 360.0f), 0.0f, 1e-2) << turn;
    }
    // An unknown side leaves it where it was.
    engine::SceneObject* arrow = overlay->LocateGuideArrow(overlay->p_goGuideArrow()->Parent(), E_DIRECTION::None);
    // The 5 is left over from Center, the last case above; the arrow is asked for on the parent it
    // already has, so nothing else moves it.
    EXPECT_NEAR(arrow->LocalPosition().x, 5.0f, 1e-3);
}

TEST_F(QeTutorialUITest, AWidgetThatCannotBeFoundEndsTheTutorial)
{
    EXPECT_EQ(overlay->FindUI(real->Parent(), "Btn_Real"), real);
    // A search without a parent object does not accept the button, which has no children. The
    // failed lookup then completes tutorial 6, so the tour does not stay current waiting for a
    // widget it cannot find.
    EXPECT_EQ(overlay->FindUI(nullptr, "Btn_Real"), nullptr)
        << "a childless object of the name is passed over";
    EXPECT_EQ(Manager().p_curTutorial(), nullptr);
    EXPECT_TRUE(Manager().IsCompleteTutorial(6));
}

TEST_F(QeTutorialUITest, TutorialOnBackLetsOneBackStepThroughAndLeavesTheLockAsItWas)
{
    std::vector<bool> asked;
    // Stands in for the check made on a back step and records the lock at the very moment it is
    // asked, which the state afterwards could not show.
    QeUIManager::Instance().Hooks().isTutorialBackLocked = [&]
    {
        asked.push_back(Manager().IsOnBackLock());
        return Manager().IsOnBackLock();
    };
    ASSERT_TRUE(Manager().IsOnBackLock());
    // The lock is lifted for this one back step and restored before the call returns, so the hook
    // sees false although the lock is on before and after.
    overlay->TutorialOnBack();
    EXPECT_EQ(asked, (std::vector<bool>{false}));
    EXPECT_TRUE(Manager().IsOnBackLock()) << "set again";
    QeUIManager::Instance().OnBack();
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));

    // A tutorial whose row holds no lock (a guided match's) stays without one.
    asked.clear();
    // Now the lock is off beforehand. TutorialOnBack has to restore the earlier value; setting it
    // to true regardless would lock a tutorial that never asked for it.
    Manager().p_curTutorial()->SetLockOnBack(false);
    overlay->TutorialOnBack();
    EXPECT_EQ(asked, (std::vector<bool>{false}));
    EXPECT_FALSE(Manager().IsOnBackLock()) << "the lock is not taken up";
    QeUIManager::Instance().OnBack();
    EXPECT_EQ(asked, (std::vector<bool>{false, false}));
}

} // namespace
