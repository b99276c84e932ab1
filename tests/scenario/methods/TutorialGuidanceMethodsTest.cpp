/*
 * Binds short XML lines of tutorial jobs to the scenario manager and checks what they leave
 * behind: switches, running slots, log lines and overlay widgets. A test starts the scenario, sets
 * player, match or panel state, binds a line, advances frames or seconds and then reads the
 * result. Jobs of one line run in order, so a switch job placed last shows whether the job before
 * it has let the line go on. A slot counts as running while its line still waits, which is how a
 * blocked job is told from a finished one.
 */
#include "scenario/methods/TutorialGuidanceMethods.h"

#include "../GuidanceFixture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "match/hud/Ingame_Basic.h"
#include "match/items/Ingame_ItemPopup.h"
#include "model/TextRows.h"
#include "scenario/ui/GuidanceWidgets.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/widgets/CursorUI.h"

#include <gtest/gtest.h>

namespace
{

using Scenario::ScenarioMethods::Tutorial::Cursor;
using Scenario::ScenarioMethods::Tutorial::Explain;
using Scenario::ScenarioMethods::Tutorial::Introduce;
using Scenario::ScenarioMethods::Tutorial::TutoAssertEffect;

// Lays three text rows over the guidance fixture for the length of one test. The keys are those
// the jobs below give in their text attributes, so an overlay can be checked against the readable
// string on the right.
class TutorialGuidanceMethodsTest : public vhtest::GuidanceFixture
{
protected:
    void SetUp() override
    {
        vhtest::GuidanceFixture::SetUp();
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"ScenarioGuide/Explain/Search", "Tap here to search around you."},
            {"ScenarioGuide/Cursor/Tap", "Tap!"},
            {"ScenarioGuide/Advice/LowHP", "Your health is low."}});
    }
    // Undoes SetUp in reverse: the rows go while the base fixture is still up, then the base is
    // taken down.
    void TearDown() override
    {
        texts.reset();
        vhtest::GuidanceFixture::TearDown();
    }

    // Held by pointer so that TearDown decides when the rows go. A plain member would live until
    // the destructor, which runs after the base TearDown.
    std::unique_ptr<ScopedTextRows> texts;
};

// ---- contextWait ----

TEST_F(TutorialGuidanceMethodsTest, HealthLowWaitsForHealthUnderThirtyWhateverTheValueSays)
{
    StartScenario();
    // 35 lies above the limit of 30 and 29.5 just below it. The job also carries value="false";
    // were that read, the wait would ask for health that is not low and end at once here.
    Player().ability.health = 35.0f;
    Bind(R"(<contextWait type="healthLow" condition="equal" value="false" switch="low"/>)"
         R"(<switch id="after" value="true"/>)");
    RunFrames(10);
    EXPECT_EQ(RunningSlots(), 1u) << "35 is not low";
    EXPECT_FALSE(Switch("low"));
    Player().ability.health = 29.5f;
    RunFrames(2);
    EXPECT_EQ(Switch("low"), "true");
    EXPECT_EQ(Switch("after"), "true") << "the line went on";
}

TEST_F(TutorialGuidanceMethodsTest, APanelStateWaitsForTheOpenPanelOrItsClosingWhateverTheValue)
{
    Ingame_ItemPopup* popup = Instantiate("UIB_ItemPopup")->GetComponent<Ingame_ItemPopup>();
    ASSERT_NE(popup, nullptr);
    StartScenario();
    for (const char* value : {"open", "close"})
    {
        SCOPED_TRACE(value);
        // The panel has to be open before the bind. With condition "not" a closed panel already
        // satisfies the wait, and the slot would be gone before the first check.
        popup->open();
        RunFrames(2);
        Bind(std::string(R"(<contextWait type="itemPopupState" condition="not" value=")") + value +
             R"(" switch="closed"/>)");
        RunFrames(5);
        EXPECT_EQ(RunningSlots(), 1u) << "still open";
        popup->close();
        RunFrames(2);
        EXPECT_EQ(RunningSlots(), 0u);
        EXPECT_EQ(Switch("closed"), "true");
        // Without this reset the "true" of the "open" round would still stand in the "close" round
        // and satisfy its check whatever the job did.
        manager->SetSwitch("closed", std::nullopt);
    }
    // With "equal" it waits for the opening instead.
    Bind(R"(<contextWait type="itemPopupState" condition="equal" value="close" switch="opened"/>)");
    // The last round left the panel closed, so this wait starts unmet. Its value "close" again has
    // no say: opening is what ends it.
    RunFrames(5);
    EXPECT_FALSE(Switch("opened"));
    popup->open();
    RunFrames(2);
    EXPECT_EQ(Switch("opened"), "true");
}

TEST_F(TutorialGuidanceMethodsTest, ATimeLimitEndsTheWaitAndSetsItsSwitchFalse)
{
    StartScenario();
    // Health stays at 80 throughout, so the time limit is the one thing that can end this wait.
    Player().ability.health = 80.0f;
    Bind(R"(<contextWait type="healthLow" condition="equal" ms="3000" switch="low"/>)");
    // 2.9 s stays just inside the 3000 ms limit; the 0.2 s added below brings the total to 3.1 s
    // and crosses it. Up to then the switch is unset, not "false", so a script can tell waiting
    // from timed out.
    RunFor(2.9);
    EXPECT_EQ(RunningSlots(), 1u);
    EXPECT_FALSE(Switch("low"));
    RunFor(0.2);
    EXPECT_EQ(RunningSlots(), 0u);
    EXPECT_EQ(Switch("low"), "false");
}

TEST_F(TutorialGuidanceMethodsTest, ASwitchWaitWatchesItsIdAndWritesNoSwitchOfItsOwn)
{
    StartScenario();
    // The watched id and the job's own switch share the name "door" here. An unset "door" and one
    // holding "false" both keep the line waiting; the exact value "true" releases it.
    Bind(R"(<contextWait type="switch" id="door" value="true" condition="equal" switch="door"/>)");
    RunFrames(5);
    EXPECT_EQ(RunningSlots(), 1u) << "an unset switch is no value";
    manager->SetSwitch("door", "false");
    RunFrames(3);
    EXPECT_EQ(RunningSlots(), 1u);
    manager->SetSwitch("door", "true");
    RunFrames(2);
    EXPECT_EQ(RunningSlots(), 0u);
    EXPECT_EQ(Switch("door"), "true");

    // Its own "switch" is left alone on success.
    Bind(R"(<contextWait type="switch" id="door" value="true" condition="equal" switch="mine"/>)");
    // "door" still holds "true" from above, so this wait is met straight away and two frames are
    // enough.
    RunFrames(2);
    EXPECT_EQ(RunningSlots(), 0u);
    EXPECT_FALSE(Switch("mine"));
}

TEST_F(TutorialGuidanceMethodsTest, ComparatorsAndTypesOutsideTheTablesEndAtOnceWithTheirError)
{
    StartScenario();
    // A null log means that the case is checked for its ending and its unset switch alone.
    struct Case
    {
        const char* job;
        const char* log;
    };
    // The first two cases fail on the name itself: "Equal" differs from the accepted word by its
    // capital, and "health" is not the type "healthLow". The last two have known types but a value
    // that is no number, or none at all.
    const Case cases[] = {
        {R"(<contextWait type="healthLow" condition="Equal" switch="s"/>)",
         "[ContextWait] 적합하지 않은 비교자 Equal"},
        {R"(<contextWait type="health" condition="equal" value="1" switch="s"/>)",
         "[ContextWait] 적합하지 않은 타입 health"},
        // A value that is no item code fails the check: no log of the method's own, no switch.
        {R"(<contextWait type="item" condition="equal" value="axe" switch="s"/>)", nullptr},
        {R"(<contextWait type="curField" condition="equal" switch="s"/>)", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.job);
        Bind(c.job);
        RunFrames(2);
        EXPECT_EQ(RunningSlots(), 0u);
        // No case may set "s", so the loop needs no reset between rounds; a switch set by one case
        // would also fail the later ones.
        EXPECT_FALSE(Switch("s"));
        if (c.log != nullptr)
        {
            EXPECT_TRUE(logs->Contains(c.log));
        }
    }
}

TEST_F(TutorialGuidanceMethodsTest, GameStatusComparesTheLowerCaseName)
{
    StartScenario();
    Game().gameStatus = IngameStatus::Idle;
    // The two waits are bound separately and run in slots of their own, so the one that never
    // matches cannot hold up the other. The single slot left at the end is this one.
    Bind(R"(<contextWait type="gameStatus" condition="equal" value="Idle" switch="capital"/>)");
    Bind(R"(<contextWait type="gameStatus" condition="equal" value="idle" switch="lower"/>)");
    RunFrames(5);
    EXPECT_EQ(Switch("lower"), "true");
    EXPECT_FALSE(Switch("capital"));
    EXPECT_EQ(RunningSlots(), 1u) << "\"Idle\" never matches";
}

TEST_F(TutorialGuidanceMethodsTest, TheMatchStateTypesReadTheScriptedContexts)
{
    StartScenario();
    // The cases below read this state: area 5, a bag holding the one item 21001, and no weapon
    // given to the player. That is why 21001 is found and 21002 is not, and why both the empty
    // weapon slot and "not 31001" hold.
    Player().currentFieldType = 5;
    Game().SetFieldInfo(std::nullopt, std::vector<int32_t>{5}, {}, 1);
    Varnholt::Model::FieldItem bread;
    bread.fieldItemCode = "1";
    bread.item = 21001;
    Player().inventory = Varnholt::Model::Inventory{6, {bread}};
    struct Case
    {
        const char* job;
        bool holds;
    };
    const Case cases[] = {
        {R"(<contextWait type="item" condition="equal" value="21001" switch="s"/>)", true},
        {R"(<contextWait type="item" condition="equal" value="21002" switch="s"/>)", false},
        {R"(<contextWait type="curField" condition="equal" value="5" switch="s"/>)", true},
        {R"(<contextWait type="isSafeField" condition="equal" value="false" switch="s"/>)", true},
        {R"(<contextWait type="unequip" condition="equal" value="weapon" switch="s"/>)", true},
        {R"(<contextWait type="equip" condition="not" value="31001" switch="s"/>)", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.job);
        // Clears the previous case's answer, which could otherwise pass for this one's.
        manager->SetSwitch("s", std::nullopt);
        // Each job ends in "/>", so inserting two characters before the end adds an attribute:
        // switch="s"/> becomes switch="s" ms="500"/>. The limit lets a case that does not hold
        // finish with "false" instead of waiting on; the 0.6 s run below outlasts it.
        Bind(std::string(c.job).insert(std::string(c.job).size() - 2, R"( ms="500")"));
        RunFor(0.6);
        EXPECT_EQ(Switch("s"), c.holds ? "true" : "false");
    }
}

// ---- cursor ----

TEST_F(TutorialGuidanceMethodsTest, TheCursorMovesOntoTheSearchAreaAsABoxAndPassesTheArmedTapOn)
{
    engine::SceneObject* hud = Instantiate("UIB_Basic");
    ASSERT_NE(hud, nullptr);
    RunFrames(2);
    engine::SceneObject* search = hud->Find("SearchCollider");
    ASSERT_NE(search, nullptr);
    int searches = 0;
    auto* button = search->GetComponent<TessTweenButton>();
    ASSERT_NE(button, nullptr);
    // Counts the taps that arrive at the search button itself, which lies under the cursor's own
    // collider.
    button->SetClickCallback([&] { ++searches; });
    StartScenario();
    // Showing takes 0.3 s and the move 0.5 s, so the click job is reached after about 0.8 s and is
    // armed by the end of the 1.0 s run.
    Bind(R"(<cursor type="show"/><cursor type="move" target="search" ms="500"/><cursor type="click"/>)"
         R"(<switch id="tapped" value="true"/>)");
    RunFor(1.0);
    CursorUI* cursor = Cursor::SharedCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->Owner()->Name(), "Cursor");
    EXPECT_EQ(cursor->Owner()->Parent(), scenario);
    const engine::Vector3 at = cursor->PositionObject()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, search->LocalPosition().x);
    EXPECT_FLOAT_EQ(at.y, search->LocalPosition().y);
    const auto* frame = cursor->Owner()->Find("Position/Spr_Effect")->GetComponent<engine::ui::UISprite>();
    // The cursor becomes a square frame with the size of the search area, and its collider takes
    // the same width, so it answers taps over the area and not just at its centre.
    EXPECT_EQ(frame->SpriteName(), "Ingame_Common_Frame_Square");
    EXPECT_EQ(frame->Width(), 900);
    EXPECT_EQ(frame->Height(), 420);
    EXPECT_FLOAT_EQ(cursor->Collider()->Size().x, 900.0f);

    // Armed, the job waits for the tap.
    RunFor(2.0);
    EXPECT_FALSE(Switch("tapped"));
    EXPECT_EQ(searches, 0);
    // A tap the toolkit delivers on the cursor, as the front end taps, reaches the search area.
    const engine::Vector2 point = ui->ScreenPointOf(*cursor->PositionObject());
    // Press and release go to separate frames. The four frames after the release leave time for
    // the tap to pass from the cursor to the button and for the line to reach its switch.
    engine::ui::UICamera::InjectPress(point);
    Step();
    engine::ui::UICamera::InjectRelease(point);
    RunFrames(4);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(Switch("tapped"), "true");
    EXPECT_TRUE(cursor->ClickEnd());
}

TEST_F(TutorialGuidanceMethodsTest, TimedCursorJobsEndAfterTheirTimeAndOthersAtOnce)
{
    StartScenario();
    // The seconds are how long the job should hold its slot; 0.0 stands for a job that does its
    // work and ends, including "jump", which is no cursor type.
    struct Case
    {
        const char* job;
        double seconds;
    };
    const Case cases[] = {{R"(<cursor type="hide"/>)", 0.3},
                          {R"(<cursor type="show"/>)", 0.3},
                          {R"(<cursor type="move" target="Center" ms="1500"/>)", 1.5},
                          {R"(<cursor type="caption" text="ScenarioGuide/Cursor/Tap"/>)", 0.0},
                          {R"(<cursor type="size" width="40" height="60"/>)", 0.0},
                          {R"(<cursor type="jump"/>)", 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.job);
        Bind(c.job);
        // One step lets the job start before the clock is read, so the measured time is the job's
        // own.
        Step();
        const double started = engine::Time::GameTime();
        // The 5 s cap turns a job that never ends into a failed check instead of an endless loop.
        while (RunningSlots() > 0 && engine::Time::GameTime() - started < 5.0)
            Step();
        const double lasted = engine::Time::GameTime() - started;
        // The small allowance covers rounding when many frame times add up. A timed job may
        // overrun by less than two frames, so 0.3 s must end before 0.3 s plus two frames.
        EXPECT_GE(lasted + 1e-9, c.seconds);
        EXPECT_LT(lasted, c.seconds + 2 * kFrame);
    }
    CursorUI* cursor = Cursor::SharedCursor();
    ASSERT_NE(cursor, nullptr);
    // Caption and size were set by cases in the middle of the loop; the unknown "jump" after them
    // must leave both as they were.
    EXPECT_FLOAT_EQ(cursor->Collider()->Size().y, 60.0f);
    EXPECT_EQ(cursor->Owner()
                  ->Find("Position/Spr_Caption/Label_Caption")
                  ->GetComponent<engine::ui::UILabel>()
                  ->Text(),
              "Tap!");
}

TEST_F(TutorialGuidanceMethodsTest, TheFieldButtonTargetIsTheButtonsPointInTheCursorsSpace)
{
    engine::SceneObject* hud = Instantiate("UIB_Basic");
    ASSERT_NE(hud, nullptr);
    // Shifting the HUD makes its local coordinates differ from the cursor's. Copying the button's
    // local position would now miss it, which is why both points are compared in world space
    // below.
    hud->SetLocalPosition({10.0f, -20.0f, 0.0f});
    RunFrames(2);
    StartScenario();
    Bind(R"(<cursor type="move" target="fieldBtn1" ms="0"/>)");
    RunFrames(3);
    CursorUI* cursor = Cursor::SharedCursor();
    ASSERT_NE(cursor, nullptr);
    const engine::Vector3 button = hud->Find("FieldCommand/Button_01")->Position();
    const engine::Vector3 at = cursor->PositionObject()->Position();
    // Compared with a tolerance because the point is carried from one object's space into
    // another's in floating point.
    EXPECT_NEAR(at.x, button.x, 1e-4);
    EXPECT_NEAR(at.y, button.y, 1e-4);
}

// ---- explain, tutoAssertEffect, introduce, advice ----

TEST_F(TutorialGuidanceMethodsTest, ExplainDoesNotBlockItsLine)
{
    StartScenario();
    Bind(
        R"(<explain type="setText" text="ScenarioGuide/Explain/Search" target="explainSearch"/>)"
        R"(<explain type="pivot" pivot="Bottom"/><explain type="ui" state="Basic"/><switch id="same" value="true"/>)");
    // A single step is the point of the test: if one of the three explain jobs held the line for
    // even a frame, "same" would still be unset.
    Step();
    EXPECT_EQ(Switch("same"), "true") << "the jobs after an explanation start in its frame";
    ScenarioUI::ExplainUI* box = Explain::SharedExplain();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetUIState(), ScenarioUI::ExplainUI::UIState::Basic);
    EXPECT_EQ(box->Label()->Text(), "Tap here to search around you.");
    EXPECT_EQ(box->Box()->GetPivot(), engine::ui::Pivot::Bottom);
    const engine::Vector3 at = box->PositionObject()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, -200.0f);
    EXPECT_FLOAT_EQ(at.y, 300.0f);

    // A pivot or state that names no member fails the job and changes nothing.
    Bind(R"(<explain type="pivot" pivot="bottom"/><explain type="ui" state="basic"/>)");
    RunFrames(2);
    EXPECT_EQ(RunningSlots(), 0u);
    EXPECT_EQ(box->Box()->GetPivot(), engine::ui::Pivot::Bottom);
    EXPECT_EQ(box->GetUIState(), ScenarioUI::ExplainUI::UIState::Basic);
}

TEST_F(TutorialGuidanceMethodsTest, TheWarningFrameTakesOnlyTheHealthType)
{
    StartScenario();
    Player().ability.health = 10.0f;
    Bind(R"(<tutoAssertEffect type="stamina" enable="true"/>)");
    RunFrames(2);
    // The unknown type is reported, but the shared frame exists all the same and stays off.
    EXPECT_TRUE(logs->Contains("[TutoAssertEffect] 적합하지 않은 타입 stamina"));
    ScenarioUI::AssertUI* frame = TutoAssertEffect::SharedAssert();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsHealthAssert());
    const engine::Vector3 at = frame->Owner()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, -640.0f);
    EXPECT_FLOAT_EQ(at.y, 360.0f);
    Bind(R"(<tutoAssertEffect type="health" enable="true"/>)");
    RunFrames(2);
    EXPECT_TRUE(frame->IsHealthAssert());
    // The frame is on at this moment, so reading false afterwards shows that "TRUE" really
    // switched it off and was not merely ignored.
    Bind(R"(<tutoAssertEffect type="health" enable="TRUE"/>)");
    RunFrames(2);
    EXPECT_FALSE(frame->IsHealthAssert()) << "only \"true\" switches it on";
}

TEST_F(TutorialGuidanceMethodsTest, AnAdviceLivesUntilItHasFinishedAndTakesItsBoxAlong)
{
    StartScenario();
    Player().ability.health = 20.0f;
    Bind(
        R"(<advice text="ScenarioGuide/Advice/LowHP" target="adviceLowHP" ms="2000" pivot="Right" trigger="LowHP" offset="12"/>)"
        R"(<switch id="after" value="true"/>)");
    RunFrames(3);
    engine::SceneObject* box = scenario->Find("Advice");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->GetComponent<ScenarioUI::AdviceUI>()->ArrowOffset(), 12.0f);
    EXPECT_FALSE(Switch("after"));
    // With the frames already run this outlasts the 2000 ms of the advice. The switch was unset
    // before and is set now, so the advice held its line for that time.
    RunFor(2.2);
    EXPECT_EQ(Switch("after"), "true");
    // The box is looked for two frames after the line has moved on, so it need not vanish in the
    // very frame in which the advice ends.
    RunFrames(2);
    EXPECT_EQ(scenario->Find("Advice"), nullptr) << "the finished box is gone";
}

TEST_F(TutorialGuidanceMethodsTest, AnAdviceThatCannotBeReadEndsAtOnceAndDestroysItsBox)
{
    StartScenario();
    // Both jobs fail on one word: "Middle" is no accepted pivot, and "LowHp" differs from the
    // trigger LowHP in the case of one letter.
    for (
        const char* job :
        {R"(<advice text="ScenarioGuide/Advice/LowHP" target="adviceLowHP" ms="2000" pivot="Middle" trigger="LowHP"/>)",
         R"(<advice text="ScenarioGuide/Advice/LowHP" target="adviceLowHP" ms="2000" pivot="Right" trigger="LowHp"/>)"})
    {
        SCOPED_TRACE(job);
        // The check looks for the bare "[Advice]" prefix, so a line left from the first round
        // would satisfy the second.
        logs->Clear();
        Bind(job);
        RunFrames(2);
        EXPECT_EQ(RunningSlots(), 0u) << "no advice is left waiting for good";
        EXPECT_EQ(scenario->Find("Advice"), nullptr);
        EXPECT_TRUE(logs->Contains("[Advice]"));
    }
}

TEST_F(TutorialGuidanceMethodsTest, AnIntroductionHoldsItsLineUntilClosed)
{
    StartScenario();
    Bind(R"(<introduce type="inven" target="inven"/><switch id="after" value="true"/>)");
    RunFrames(3);
    ScenarioUI::IntroduceUI* introduction = Introduce::SharedIntroduce();
    ASSERT_NE(introduction, nullptr);
    EXPECT_EQ(introduction->Owner()->Parent(), scenario);
    // The job has no time limit. A full second passes without releasing the line; the direct Close
    // call below does.
    RunFor(1.0);
    EXPECT_FALSE(Switch("after"));
    introduction->Close();
    RunFrames(2);
    EXPECT_EQ(Switch("after"), "true");
}

TEST_F(TutorialGuidanceMethodsTest, ClearingTheScenarioTakesTheSharedOverlaysAlong)
{
    StartScenario();
    // This click job is still waiting for a tap when the context is cleared, so clearing is tried
    // with a job in progress.
    Bind(R"(<cursor type="click"/>)");
    RunFrames(2);
    ASSERT_NE(Cursor::SharedCursor(), nullptr);
    ASSERT_NE(Explain::SharedExplain(), nullptr) << "made when the namespace registered";
    ASSERT_NE(Introduce::SharedIntroduce(), nullptr);
    manager->ClearContext();
    RunFrames(2);
    EXPECT_EQ(Cursor::SharedCursor(), nullptr);
    EXPECT_EQ(Explain::SharedExplain(), nullptr);
    EXPECT_EQ(Introduce::SharedIntroduce(), nullptr);
    EXPECT_EQ(scenario->Find("Cursor"), nullptr);

    // The next construction makes a new one.
    manager->Init();
    // Registering the group constructs its methods, and that alone makes the new cursor: no job is
    // bound and no frame run before it is checked.
    manager->AddMethodGroup(Scenario::MethodRegistry::kTutorial);
    ASSERT_NE(Cursor::SharedCursor(), nullptr);
    EXPECT_EQ(Cursor::SharedCursor()->Owner()->Parent(), scenario);
}

} // namespace
