/*
 * Drives tween components on scene objects through simulated frames and checks the resulting
 * transforms, factors, enabled flags and finish calls. A test sets a tween up with Begin, or with
 * GetOrAddTween and setters, then advances time with RunFor or Step; apart from zero-duration play
 * and direct calls such as SetFactor, values move only while frames run. Finish handlers report
 * into a journal of strings, which proves both their order and their number. A second group builds
 * the same components from JSON templates, so the component types must be registered with the
 * factory before a template is instantiated.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using ::testing::ElementsAre;

namespace
{

// Receives finish methods by name.
class FinishReceiver : public Component
{
public:
    // Owned by the test. It must be set before a finish method runs, because those methods
    // dereference it without a check.
    std::vector<std::string>* journal = nullptr;

    void Done() { journal->push_back("Done"); }
    void Again() { journal->push_back("Again"); }
    // Absent from the table below, so a finish that names it ends in a logged warning instead of a
    // call.
    void NotListed() { journal->push_back("NotListed"); }

    // Maps names to member functions for TweenFinish::Named. The table is a function-local static,
    // built on the first call and shared by the instances, so the returned pointer stays valid
    // after a receiver is destroyed.
    const NamedCallTable* NamedCalls() const override
    {
        static const NamedCallTable table{{
            NamedCall("Done", &FinishReceiver::Done),
            NamedCall("Again", &FinishReceiver::Again),
        }};
        return &table;
    }
};

class ComponentTweens : public EngineFixture
{
protected:
    // Member initialisers run after the EngineFixture constructor and before the test body, so a
    // test starts with the panel already in place.
    SceneObject* object = SceneObject::Create("Panel");
    std::vector<std::string> journal;

    // Starts a tween from the object's present position to (to, 0, 0). Begin reuses a
    // TweenPosition already on the object, so a second call restarts the same component.
    TweenPosition* MoveX(float to, double duration)
    {
        return TweenPosition::Begin(*object, duration, {to, 0.0f, 0.0f});
    }
    float X() const { return object->LocalPosition().x; }
};

TEST_F(ComponentTweens, RunsOverItsDurationFromTheNextFrameAndDisablesAtTheEnd)
{
    TweenPosition* tween = MoveX(64.0f, 1.0);
    // The handler records X() as it runs, which shows that the final value is applied before the
    // finish list is called.
    tween->AddOnFinished(
        TweenFinish::Call([this] { journal.push_back("finished at " + std::to_string(X())); }));
    EXPECT_TRUE(tween->Enabled());
    RunFor(0.5);
    EXPECT_FLOAT_EQ(X(), 32.0f);
    EXPECT_FLOAT_EQ(tween->Factor(), 0.5f);
    // Stops one frame short of the full second, so the single Step below is the frame that ends
    // the tween.
    RunFor(0.5 - kFrame);
    EXPECT_TRUE(tween->Enabled());
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_FLOAT_EQ(X(), 64.0f);
    EXPECT_FALSE(tween->Enabled());
    EXPECT_THAT(journal, ElementsAre("finished at 64.000000"));
    // Another second of frames must add no second entry: a finished Once tween is disabled and
    // does not finish again.
    RunFor(1.0);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ComponentTweens, DelayHoldsTheValueThenTheDurationRuns)
{
    object->SetLocalPosition({5.0f, 0.0f, 0.0f});
    TweenPosition* tween = MoveX(69.0f, 1.0);
    tween->SetDelay(0.5);
    // The delay uses up this half second and the value stays at 5. The duration counts from there:
    // a quarter of the way from 5 to 69 is 5 + 64 * 0.25 = 21.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(X(), 21.0f);
    RunFor(0.75);
    EXPECT_FLOAT_EQ(X(), 69.0f);
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(ComponentTweens, StylesAndDirections)
{
    struct Case
    {
        TweenStyle style;
        bool forward;
        // Seconds to run with a duration of 1, so 1.25 means one full pass and a quarter of the
        // next.
        double after;
        float factor;
        // Direction after the run. PingPong flips it at either end, while Loop keeps it and wraps
        // the factor.
        bool forwardAfter;
        bool enabledAfter;
    };
    // Worked cases: Loop at 1.25 s wraps to 0.25, and backwards from 0 it wraps to 1 and falls to
    // 0.75. PingPong at 1.25 s has turned once and come back to 0.75; at 2.25 s it has turned
    // twice and climbs through 0.25. Once played backwards from 0 has nowhere to go, so it ends at
    // 0 and is disabled.
    const Case cases[] = {
        {TweenStyle::Once, true, 1.25, 1.0f, true, false},
        {TweenStyle::Loop, true, 1.25, 0.25f, true, true},
        {TweenStyle::Loop, false, 0.25, 0.75f, false, true},
        {TweenStyle::PingPong, true, 1.25, 0.75f, false, true},
        {TweenStyle::PingPong, true, 2.25, 0.25f, true, true},
        {TweenStyle::Once, false, 0.25, 0.0f, false, false},
    };
    for (const Case& c : cases)
    {
        // The panel is created again after the reset, so a case starts with a new tween at factor
        // 0 and inherits no style or direction from the one before.
        world.Reset();
        object = SceneObject::Create("Panel");
        TweenPosition* tween = MoveX(100.0f, 1.0);
        tween->SetStyle(c.style);
        tween->Play(c.forward);
        RunFor(c.after);
        EXPECT_NEAR(tween->Factor(), c.factor, 1e-5f) << static_cast<int>(c.style) << " " << c.after;
        EXPECT_EQ(tween->IsForward(), c.forwardAfter) << static_cast<int>(c.style) << " " << c.after;
        EXPECT_EQ(tween->Enabled(), c.enabledAfter) << static_cast<int>(c.style) << " " << c.after;
    }
}

TEST_F(ComponentTweens, ReverseFromTheEndAndResetToBeginning)
{
    TweenScale* tween = TweenScale::Begin(*object, 1.0, {2.0f, 2.0f, 2.0f});
    RunFor(1.0);
    ASSERT_FALSE(tween->Enabled());
    EXPECT_FLOAT_EQ(object->LocalScale().x, 2.0f);

    // Playing in reverse enables the finished tween again and continues from factor 1: after 0.25
    // s the factor is 0.75 and the scale 1 + 0.75 = 1.75.
    tween->PlayReverse();
    RunFor(0.25);
    EXPECT_FLOAT_EQ(tween->Factor(), 0.75f);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.75f);
    // Turning round mid-way keeps the progress.
    tween->PlayForward();
    RunFor(0.25);
    EXPECT_FLOAT_EQ(tween->Factor(), 1.0f);
    EXPECT_FALSE(tween->Enabled());

    // Both calls below write the scale at once, without a frame: factor 0 gives 1, and factor 0.5
    // gives 1.5.
    tween->ResetToBeginning();
    EXPECT_FLOAT_EQ(tween->Factor(), 0.0f);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.0f);
    tween->SetFactor(0.5f);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.5f);
}

TEST_F(ComponentTweens, UnscaledByDefaultScaledOnRequest)
{
    TweenPosition* unscaled = MoveX(64.0f, 1.0);
    SceneObject* other = SceneObject::Create("Other");
    TweenPosition* scaled = TweenPosition::Begin(*other, 1.0, {64.0f, 0.0f, 0.0f});
    scaled->SetUnscaledTime(false);
    // With game time stopped, the unscaled tween still covers half its way while the scaled one
    // stays at 0.
    Time::SetTimeScale(0.0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(X(), 32.0f);
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 0.0f);
    EXPECT_TRUE(unscaled->Enabled());
    // At double speed 0.25 s of real time counts as 0.5 s for the scaled tween, hence 32 of 64.
    Time::SetTimeScale(2.0);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 32.0f);
}

TEST_F(ComponentTweens, CurveShapesTheValue)
{
    TweenPosition* tween = MoveX(100.0f, 1.0);
    tween->SetCurve(Ease::OutBack);
    RunFor(0.5);
    // OutBack overshoots: at half time it yields about 1.0877, so the position passes its target
    // of 100 before settling there. The curve's output must therefore not be clamped to the range
    // 0 to 1.
    EXPECT_NEAR(X(), 108.76975f, 1e-3f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(X(), 100.0f);
}

TEST_F(ComponentTweens, ZeroDurationEndsInsidePlay)
{
    // Unlike Begin, GetOrAddTween leaves a new tween disabled, so it can be configured before
    // anything plays.
    TweenPosition* tween = GetOrAddTween<TweenPosition>(*object);
    EXPECT_FALSE(tween->Enabled());
    tween->SetTo({7.0f, 0.0f, 0.0f});
    tween->SetDuration(0.0);
    int finished = 0;
    tween->SetOnFinished({TweenFinish::Call([&] { ++finished; })});
    // No frame runs after the call: the end value, the finish handler and the disabling have
    // happened by the time PlayForward returns.
    tween->PlayForward();
    EXPECT_FLOAT_EQ(X(), 7.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(ComponentTweens, FinishListRunsInOrderAndMayChangeOrReplay)
{
    auto* receiver = object->AddComponent<FinishReceiver>();
    receiver->journal = &journal;
    TweenPosition* tween = MoveX(10.0f, 0.25);
    // The pass works on the list as it was when the tween finished. The third entry replaces that
    // list, yet the fourth is still reached, as its warning shows.
    tween->SetOnFinished({
        TweenFinish::Call([&] { journal.push_back("first"); }),
        TweenFinish::Named(receiver, "Done"),
        TweenFinish::Call(
            [&, tween]
            {
                journal.push_back(Tweener::Current() == tween ? "current" : "not current");
                // Replacing the list applies to the next finish; replaying from the end in
                // reverse starts afresh.
                tween->SetOnFinished({TweenFinish::Named(object, "Again")});
                tween->PlayReverse();
            }),
        TweenFinish::Named(receiver, "NotListed"),
    });
    RunFor(0.25);
    EXPECT_THAT(journal, ElementsAre("first", "Done", "current"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "NotListed"));
    // The replay begun inside the handler must survive the end of the pass; disabling the tween
    // after the handlers would cancel it.
    EXPECT_TRUE(tween->Enabled());
    RunFor(0.25);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_THAT(journal, ElementsAre("first", "Done", "current", "Again"));
    // Current is set just for the length of a finish pass and is null again afterwards.
    EXPECT_EQ(Tweener::Current(), nullptr);
}

TEST_F(ComponentTweens, AThrowingHandlerEndsThePassAndIsLogged)
{
    TweenPosition* tween = MoveX(10.0f, 0.25);
    // The exception is caught and logged inside the frame, so it does not reach RunFor's caller.
    // The handler after it is skipped, and the tween still ends up disabled.
    tween->SetOnFinished({TweenFinish::Call([] { throw std::runtime_error("boom"); }),
                          TweenFinish::Call([&] { journal.push_back("after"); })});
    RunFor(0.5);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "boom"));
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(ComponentTweens, DestroyedFinishTargetIsSkipped)
{
    SceneObject* other = SceneObject::Create("Receiver");
    auto* receiver = other->AddComponent<FinishReceiver>();
    receiver->journal = &journal;
    TweenPosition* tween = MoveX(10.0f, 0.5);
    tween->SetOnFinished(
        {TweenFinish::Named(receiver, "Done"), TweenFinish::Call([&] { journal.push_back("ok"); })});
    // The target goes away before the tween finishes. Its entry must be passed over without
    // touching the dead component, and the rest of the list still runs.
    Destroy(other);
    RunFor(0.5);
    EXPECT_THAT(journal, ElementsAre("ok"));
}

TEST_F(ComponentTweens, RotationTakesTheShorterWay)
{
    object->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway is the identity.
    // Interpolating the plain angles would pass through 180 instead.
    TweenRotation* tween = TweenRotation::Begin(*object, 1.0, Quaternion::Euler({0.0f, 0.0f, 10.0f}));
    RunFor(0.5);
    EXPECT_TRUE(object->LocalRotation().ApproxEquals(Quaternion::Identity()));
    RunFor(0.5);
    EXPECT_NEAR(object->LocalEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(ComponentTweens, BeginKeepsTheFinishListAndRestartsFromTheCurrentValue)
{
    TweenPosition* tween = MoveX(10.0f, 0.5);
    tween->AddOnFinished(TweenFinish::Call([&] { journal.push_back("kept"); }));
    tween->SetStyle(TweenStyle::PingPong);
    tween->SetDelay(1.0);
    // One second of delay plus 0.25 s of a 0.5 s move leaves the position at 5, halfway to 10.
    RunFor(1.25);
    float mid = X();
    EXPECT_FLOAT_EQ(mid, 5.0f);
    // Begin returns the existing component, resets style and delay, and takes the current 5 as the
    // new start. Had the old delay of 1 s stayed, the 0.5 s run below would not reach 20.
    TweenPosition* again = MoveX(20.0f, 0.5);
    EXPECT_EQ(again, tween);
    EXPECT_EQ(tween->Style(), TweenStyle::Once);
    EXPECT_EQ(tween->Delay(), 0.0);
    EXPECT_EQ(tween->From().x, mid);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(X(), 20.0f);
    EXPECT_THAT(journal, ElementsAre("kept"));
}

TEST_F(ComponentTweens, InactiveObjectHoldsTheTween)
{
    TweenPosition* tween = MoveX(64.0f, 1.0);
    RunFor(0.25);
    object->SetActive(false);
    // Time spent inactive is not caught up later: the tween stands at 16 after 0.25 s and resumes
    // from there, reaching 32 after another 0.25 s.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(X(), 16.0f);
    object->SetActive(true);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(X(), 32.0f);
    EXPECT_TRUE(tween->Enabled());
}

TEST_F(ComponentTweens, PlayerStartsTheTweensOfItsTargetAndChildrenOnPress)
{
    SceneObject* child = SceneObject::Create("Label", object);
    SceneObject* hidden = SceneObject::Create("Hidden", object);
    TweenScale* own = GetOrAddTween<TweenScale>(*object);
    own->SetTo({0.5f, 0.5f, 1.0f});
    own->SetDuration(0.25);
    TweenScale* childTween = GetOrAddTween<TweenScale>(*child);
    childTween->SetTo({2.0f, 2.0f, 1.0f});
    childTween->SetDuration(0.25);
    TweenScale* hiddenTween = GetOrAddTween<TweenScale>(*hidden);
    hidden->SetActive(false);

    auto* player = object->AddComponent<TweenPlayer>();
    // Without children the player finds just the tween on its own object. With them it finds two,
    // since the tween on the inactive child is left out.
    EXPECT_EQ(player->Tweens().size(), 1u);
    player->SetIncludeChildren(true);
    EXPECT_EQ(player->Tweens().size(), 2u);

    // The toolkit delivers its pointer events through its handler interface.
    ui::IUIEventHandler* handler = player;
    handler->OnClick(); // the trigger is the press
    EXPECT_FALSE(own->Enabled());
    // Press plays the tweens forward and release plays them in reverse, so both scales return to
    // 1.
    handler->OnPress(true);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 2.0f);
    EXPECT_FALSE(hiddenTween->Enabled());
    handler->OnPress(false);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 1.0f);

    player->SetTrigger(TweenTrigger::OnClick);
    // With reset on play, the click rewinds the factor from 0.5 to 0 before starting; otherwise
    // the tween would go on from 0.5.
    player->SetResetOnPlay(true);
    own->SetFactor(0.5f);
    player->OnClick();
    EXPECT_FLOAT_EQ(own->Factor(), 0.0f);
    EXPECT_TRUE(own->Enabled());
}

class TweenTemplates : public EngineFixture
{
protected:
    // Templates create components by type name, so registration has to come before the first
    // Instantiate. It is done once for the suite, and the test's own type is unregistered at the
    // end.
    static void SetUpTestSuite()
    {
        RegisterAnimComponents();
        ComponentFactory::Register<FinishReceiver>("FinishReceiver");
    }
    static void TearDownTestSuite() { ComponentFactory::Unregister("FinishReceiver"); }
};

TEST_F(TweenTemplates, ReadsSettingsAndNamedFinishTargets)
{
    // Target paths start at the object that holds the tween: "../Host" climbs from Body to the
    // root and down to Host. The unresolved "Nowhere" gives a warning but does not stop the valid
    // entry from being called.
    auto popup = ObjectTemplateFromJson("Popup.prefab", nlohmann::json::parse(R"({
      "children": [
        { "name": "Host", "components": [ { "type": "FinishReceiver" } ] },
        { "name": "Body",
          "components": [ { "type": "TweenPosition", "from": [0, 0], "to": [64, 32], "duration": 1,
                            "delay": 0.5, "style": "Once", "curve": "Linear", "unscaledTime": false,
                            "onFinished": [ { "target": "../Host", "method": "Done" },
                                            { "target": "Nowhere", "method": "Done" } ] },
                          { "type": "TweenPlayer", "includeChildren": true, "trigger": "OnClick" } ] }
      ] })"));
    ASSERT_NE(popup, nullptr);
    SceneObject* root = popup->Instantiate();
    std::vector<std::string> journal;
    // The template cannot supply the journal, so it is attached here, before any frame can finish
    // the tween.
    root->Find("Host")->GetComponent<FinishReceiver>()->journal = &journal;
    SceneObject* body = root->Find("Body");
    auto* tween = body->GetComponent<TweenPosition>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(tween->UsesUnscaledTime());
    EXPECT_EQ(body->GetComponent<TweenPlayer>()->Trigger(), TweenTrigger::OnClick);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "Nowhere"));
    // The tween plays without a Play call. After the 0.5 s delay, half of its 1 s duration has
    // run, giving half of (64, 32).
    RunFor(1.0);
    EXPECT_FLOAT_EQ(body->LocalPosition().x, 32.0f);
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 16.0f);
    RunFor(0.5);
    EXPECT_THAT(journal, ElementsAre("Done"));
}

TEST_F(TweenTemplates, BadValuesAreLoggedAndDefaultsKept)
{
    // Each setting here has a wrong type, an unknown name or too few numbers. A bad value costs
    // only that setting: the component is still created, and a warning quotes the key.
    auto broken = ObjectTemplateFromJson("Broken.prefab", nlohmann::json::parse(R"({
      "components": [ { "type": "TweenScale", "duration": "long", "style": "Sometimes", "curve": "Wobble",
                        "to": [1], "onFinished": [ { "method": 3 } ] } ] })"));
    ASSERT_NE(broken, nullptr);
    SceneObject* root = broken->Instantiate();
    auto* tween = root->GetComponent<TweenScale>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->Duration(), 1.0);
    EXPECT_EQ(tween->Style(), TweenStyle::Once);
    EXPECT_FALSE(tween->Curve().IsKeyed());
    EXPECT_EQ(tween->To(), Vector3::One());
    EXPECT_TRUE(tween->OnFinished().empty());
    for (const char* key : {"'duration'", "'style'", "'curve'", "'to'", "'onFinished'"})
        EXPECT_TRUE(logs->Contains(LogLevel::Warning, key)) << key;
}

} // namespace
