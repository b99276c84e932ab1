/*
 * Drives a JSON-described state machine through simulated frames and compares what it reports and
 * calls with what the table asks for. AnimatorFixture parses kDoor into a controller, gives it to
 * an Animator on the door object and points DoorEvents at a journal, so the order of event calls
 * can be read back as strings. Play enters a state at once, while a trigger is acted on in the
 * next step, so the tests mix direct calls with Step and RunFor. The last tests feed faulty tables
 * to the parser and build animators from templates.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/KeyframeAnimation.h"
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

// The receiver of the door's animation events.
class DoorEvents : public Component
{
public:
    // Must be set before a state is entered, since the handlers write through it without a null
    // check. The fixture's SetUp does so before it adds the animator.
    std::vector<std::string>* journal = nullptr;

    void Closed(int stage) { journal->push_back("Closed " + std::to_string(stage)); }
    void Step(const std::string& name) { journal->push_back("Step " + name); }
    void Tick() { journal->push_back("Tick"); }
    void Closing() { journal->push_back("Closing"); }
    // Suspending once puts the two entries in different frames, which shows that an event can
    // start a routine and that the routine is resumed afterwards.
    Routine Blink()
    {
        journal->push_back("Blink start");
        co_await NextFrame{};
        journal->push_back("Blink end");
    }
    // Left out of the table below on purpose: an event names it, and the call has to be refused
    // with a warning.
    void Secret() { journal->push_back("Secret"); }

    // Maps the names used in JSON to member functions. Static storage keeps the returned pointer
    // valid and lets all instances share one table.
    const NamedCallTable* NamedCalls() const override
    {
        static const NamedCallTable table{{
            NamedCall("Closed", &DoorEvents::Closed),
            NamedCall("Step", &DoorEvents::Step),
            NamedCall("Tick", &DoorEvents::Tick),
            NamedCall("Closing", &DoorEvents::Closing),
            NamedCall("Blink", &DoorEvents::Blink),
        }};
        return &table;
    }
};

// Event times and exitTime are fractions of the state's length, not seconds: Blink at 0.5 in the
// 0.5 s state Close fires after 0.25 s. Base Layer lists its states as objects, while Face uses
// the short form of name to length and gives no default, so it starts in Blank.
constexpr const char* kDoor = R"({
  "parameters": [ { "name": "Close", "type": "Trigger" }, { "name": "Open", "type": "Bool" },
                  { "name": "Mode", "type": "Int", "default": 2 }, { "name": "Level", "type": "Float" } ],
  "layers": [
    { "name": "Base Layer", "default": "Idle",
      "states": [
        { "name": "Idle", "length": 1, "loop": true, "events": [ { "time": 0.5, "function": "Tick" } ] },
        { "name": "Close", "length": 0.5, "onEnter": [ "Closing" ],
          "events": [ { "time": 0, "function": "Step", "string": "begin" },
                      { "time": 0.5, "function": "Blink" },
                      { "time": 0.75, "function": "Secret" },
                      { "time": 1, "function": "Closed", "int": 2 } ] },
        { "name": "open", "length": 2 } ],
      "transitions": [
        { "from": "*", "to": "Close", "when": [ { "parameter": "Close" } ] },
        { "from": "Close", "to": "open", "when": [ { "parameter": "Open" } ], "exitTime": 1, "fade": 0.5 } ] },
    { "name": "Face", "weight": 0.5, "states": { "Blank": 0.25, "Smile": 1 } } ] })";

class AnimatorFixture : public EngineFixture
{
protected:
    // Members are initialised in order of declaration, so the door exists before a component is
    // added to it.
    SceneObject* door = SceneObject::Create("DoorAnimation");
    DoorEvents* events = door->AddComponent<DoorEvents>();
    Animator* animator = nullptr;
    std::vector<std::string> journal;

    void SetUp() override
    {
        events->journal = &journal;
        auto controller = std::make_shared<AnimatorController>();
        std::string error;
        // A parse failure leaves SetUp here with animator still null; GoogleTest then skips the
        // test body, so the null pointer is not used.
        ASSERT_TRUE(AnimatorController::FromJson(nlohmann::json::parse(kDoor), *controller, error)) << error;
        animator = door->AddComponent<Animator>();
        animator->SetController(controller);
    }
};

TEST_F(AnimatorFixture, StatesPlayForTheirLengthsAndReportPlayedToEnd)
{
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(animator->CurrentState(1), "Blank");
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Face"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Body"), -1);
    EXPECT_FLOAT_EQ(animator->LayerWeight(1), 0.5f);
    EXPECT_FLOAT_EQ(animator->StateLength("open"), 2.0f);
    // The names of both layers come back in one list, the base layer's first.
    EXPECT_THAT(animator->ClipNames(), ElementsAre("Idle", "Close", "open", "Blank", "Smile"));

    animator->Play("open");
    EXPECT_EQ(animator->CurrentState(), "open");
    EXPECT_FLOAT_EQ(animator->ClipLength(), 2.0f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    EXPECT_FALSE(animator->PlayedToEnd());
    RunFor(1.0);
    EXPECT_TRUE(animator->PlayedToEnd());
    RunFor(0.5);
    // Normalized time is not held at 1 when a state that does not loop has ended: 2.5 s of a 2 s
    // state gives 1.25.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.25f);

    // Playing the current state again without a time goes on; with a time it starts there.
    animator->Play("open");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.25f);
    animator->Play("open", 0, 0.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    // -1 finds the layer that has the state.
    animator->Play("Smile");
    EXPECT_EQ(animator->CurrentState(1), "Smile");
    animator->Play("Nowhere");
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "Nowhere"));
}

TEST_F(AnimatorFixture, EventsCallOnlyAllowListedNamesAtTheirTimes)
{
    animator->Play("Close");
    // onEnter calls run inside Play itself, before a frame has passed, while the event at time 0
    // waits for the first step.
    EXPECT_THAT(journal, ElementsAre("Closing"));
    Step(); // the first step covers time 0
    EXPECT_THAT(journal, ElementsAre("Closing", "Step begin"));
    // The step above already used one frame, so this brings the state to exactly 0.25 s, half of
    // its 0.5 s, where Blink is due.
    RunFor(0.25 - kFrame);
    EXPECT_THAT(journal, ElementsAre("Closing", "Step begin", "Blink start"));
    Step();
    EXPECT_THAT(journal, ElementsAre("Closing", "Step begin", "Blink start", "Blink end"));
    // Carries the state past 0.375 s, where Secret is due, and 0.5 s, where Closed is due with its
    // int argument.
    RunFor(0.25);
    // "Secret" is a method of the receiver but not in its allow-list.
    EXPECT_THAT(journal, ElementsAre("Closing", "Step begin", "Blink start", "Blink end", "Closed 2"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "Secret"));
    RunFor(0.5);
    // Normalized time goes on past 1, but a state that does not loop must not fire its events a
    // second time.
    EXPECT_EQ(journal.size(), 5u);

    std::vector<std::string> fired;
    for (const FiredAnimationEvent& event : animator->FiredEvents())
        fired.push_back(event.state + ":" + event.function);
    // The record keeps an event whose call was refused, so Secret is listed. The onEnter call
    // Closing is not part of it.
    EXPECT_THAT(fired, ElementsAre("Close:Step", "Close:Blink", "Close:Secret", "Close:Closed"));
}

TEST_F(AnimatorFixture, LoopingStatesFireEachLoopAndEventsFireOnRequest)
{
    RunFor(2.5);
    // Idle loops with a length of 1 s, so its event at 0.5 is due at 0.5, 1.5 and 2.5 s. The third
    // shows that an event falling exactly on the end of the run counts.
    EXPECT_THAT(journal, ElementsAre("Tick", "Tick", "Tick"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 2.5f);
    EXPECT_TRUE(animator->FireEvent("Closed", 7));
    // A direct request goes by the same allow-list as a timed event, and the result tells whether
    // the name was accepted.
    EXPECT_FALSE(animator->FireEvent("Secret"));
    EXPECT_EQ(journal.back(), "Closed 7");
    EXPECT_EQ(animator->Requests().back().kind, AnimatorRequest::Kind::FireEvent);
}

TEST_F(AnimatorFixture, TriggersLeadThroughTransitionsAndCrossFades)
{
    animator->SetTrigger("Close");
    EXPECT_TRUE(animator->IsTriggerSet("Close"));
    Step();
    EXPECT_EQ(animator->CurrentState(), "Close");
    // Taking the transition uses up the trigger; left set, it would match the "*" transition
    // again.
    EXPECT_FALSE(animator->IsTriggerSet("Close"));
    RunFor(0.5);
    EXPECT_TRUE(animator->PlayedToEnd());
    // The exit time has been reached, but Open is still false, so the state stays.
    EXPECT_EQ(animator->CurrentState(), "Close");

    // The exit-time transition waits for its bool, then fades over half of 0.5 s.
    animator->SetBool("Open", true);
    Step();
    EXPECT_TRUE(animator->IsInTransition());
    // The source stays the current state until the fade is over, and the target is reported
    // through NextState.
    EXPECT_EQ(animator->CurrentState(), "Close");
    EXPECT_EQ(animator->NextState(), "open");
    // The source has run past its length, yet a state that is being faded out does not count as
    // played to its end.
    EXPECT_FALSE(animator->PlayedToEnd());
    // The step that began the fade counts towards it, so a fade of 0.5 * 0.5 s = 0.25 s has this
    // much left.
    RunFor(0.25 - kFrame);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentState(), "open");
    // The target runs during the fade, so it is already 0.25 s into its 2 s when it becomes
    // current.
    EXPECT_NEAR(animator->NormalizedTime(), 0.25 / 2.0, 1e-6);

    animator->CrossFade("Idle", 0.5f);
    EXPECT_EQ(animator->NextState(), "Idle");
    // The fade is a fraction of the source's length, here 0.5 * 2 s = 1 s. Stopping one frame
    // short shows that the switch comes in the last frame and not before.
    RunFor(1.0 - kFrame);
    EXPECT_EQ(animator->CurrentState(), "open");
    Step();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorFixture, ParametersCheckNamesAndKinds)
{
    EXPECT_EQ(animator->GetInteger("Mode"), 2);
    animator->SetInteger("Mode", 5);
    animator->SetFloat("Level", 0.5f);
    EXPECT_EQ(animator->GetInteger("Mode"), 5);
    EXPECT_FLOAT_EQ(animator->GetFloat("Level"), 0.5f);
    animator->SetFloat("Mode", 1.0f);
    // A setter of the wrong kind leaves the value alone and logs a warning instead of converting.
    EXPECT_EQ(animator->GetInteger("Mode"), 5);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "is a int"));
    animator->SetBool("Missing", true);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "no parameter 'Missing'"));
    // Setting an unknown parameter does not create it, and reading one gives false.
    EXPECT_FALSE(animator->GetBool("Missing"));
    animator->ResetTrigger("Close");
    EXPECT_TRUE(animator->HasParameter("Open"));
    EXPECT_EQ(animator->Parameters().size(), 4u);

    // Re-enabling starts afresh: default states, default values.
    animator->Play("open");
    // Switching the object off and on resets states and parameters, but not the request record
    // checked below.
    door->SetActive(false);
    door->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(animator->GetInteger("Mode"), 2);

    std::vector<AnimatorRequest::Kind> kinds;
    for (const AnimatorRequest& request : animator->Requests())
        kinds.push_back(request.kind);
    using K = AnimatorRequest::Kind;
    // Refused calls are recorded too: the second SetFloat had the wrong kind and SetBool named a
    // missing parameter. Getters leave no entry.
    EXPECT_THAT(kinds,
                ElementsAre(K::SetInt, K::SetFloat, K::SetFloat, K::SetBool, K::ResetTrigger, K::Play));
    animator->ClearRecord();
    EXPECT_TRUE(animator->Requests().empty());
}

TEST_F(AnimatorFixture, SpeedStopRestartAndUnscaledTime)
{
    animator->Play("open");
    animator->SetSpeed(2.0f);
    RunFor(0.5);
    // 0.5 s at speed 2 is 1 s of the state's own time, half of its 2 s.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    animator->Stop();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    animator->Restart();
    EXPECT_FALSE(animator->IsStopped());
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    animator->SetSpeed(-1.0f);
    // Negative speeds are clamped to 0, so a state cannot be played backwards.
    EXPECT_FLOAT_EQ(animator->Speed(), 0.0f);

    animator->SetSpeed(1.0f);
    Time::SetTimeScale(0.0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    animator->SetUnscaledTime(true);
    RunFor(0.5);
    // 0.5 s of unscaled time is a quarter of the 2 s state, which also shows that Restart stayed
    // in "open": in the 1 s Idle it would be 0.5.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
}

TEST_F(AnimatorFixture, StateEnterListenersUntilTheTokenGoes)
{
    std::vector<std::string> entered;
    {
        // The listener lives as long as the token. It captures entered by reference, so the token
        // must not outlive that vector.
        Subscription token = animator->OnStateEnter([&](int layer, const std::string& state)
                                                    { entered.push_back(std::to_string(layer) + state); });
        animator->Play("Smile", 1);
        animator->SetTrigger("Close");
        Step();
    }
    animator->Play("open");
    // The Play after the block is missing because the token was destroyed at its end.
    EXPECT_THAT(entered, ElementsAre("1Smile", "0Close"));
    // The step that takes a transition runs onEnter but not yet the new state's event at time 0,
    // so "Step begin" is absent.
    EXPECT_THAT(journal, ElementsAre("Closing"));
}

TEST_F(AnimatorFixture, AStatePlaysTheTransformClipOfItsNameBesideIt)
{
    auto* clips = door->AddComponent<KeyframeAnimation>();
    // Without this the component could start a clip by itself and hide whether the animator did
    // it.
    clips->SetPlayAutomatically(false);
    KeyframeClip open{"open", 1.0f, false, {}};
    open.tracks.push_back({KeyframeProperty::PositionY, AnimationCurve({{0.0f, 0.0f}, {1.0f, 800.0f}})});
    clips->AddClip(open);
    Step();
    EXPECT_FALSE(clips->IsPlaying()) << "Idle has no clip";

    animator->Play("open");
    RunFor(0.5);
    EXPECT_TRUE(clips->IsPlaying("open"));
    // 1.1 s in all: past the clip's 1 s but still inside the 2 s state, so the final pose has to
    // hold after the clip ends.
    RunFor(0.6);
    EXPECT_FLOAT_EQ(door->LocalPosition().y, 800.0f) << "the state's motion ran to its end";
    animator->SetTrigger("Close");
    RunFor(0.1);
    EXPECT_FALSE(clips->IsPlaying()) << "a state without a clip of its name plays none";
}

TEST_F(AnimatorFixture, LayerWeightsAreClampedAndUnknownLayersLogged)
{
    animator->SetLayerWeight(1, 2.0f);
    EXPECT_FLOAT_EQ(animator->LayerWeight(1), 1.0f);
    animator->SetLayerWeight(5, 0.5f);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "no layer 5"));
    // Reading a layer that does not exist gives an empty name or false and does not fail.
    EXPECT_EQ(animator->CurrentState(5), "");
    EXPECT_FALSE(animator->PlayedToEnd(5));
}

// Each text is valid JSON, so parse does not throw and the fault is left for FromJson to find. The
// second string must occur somewhere in the error message.
TEST(AnimatorTable, MalformedTablesNameTheFault)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"states": {"A": "long"}})", "state 'A'"},
        {R"({"states": [{"name": "A", "length": -1}]})", "negative"},
        {R"({"states": [{"name": "A"}], "default": "B"})", "default state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B"}]})", "does not have"},
        {R"({"parameters": [{"name": "P", "type": "Colour"}]})", "unknown type"},
        {R"({"parameters": [{"name": "P"}, {"name": "P"}]})", "twice"},
        {R"({"states": [{"name": "A", "events": [{"time": 1}]}]})", "function"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "when": [{"parameter": "P", "mode": "Around"}]}]})",
         "Around"},
        {R"({"layers": {}})", "layers"},
    };
    for (const auto& [text, fault] : cases)
    {
        AnimatorController controller;
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(text), controller, error)) << text;
        EXPECT_NE(error.find(fault), std::string::npos) << text << " gave " << error;
    }
}

class AnimatorTemplates : public EngineFixture
{
protected:
    // Runs once before the suite's first test; the template reader needs the component types
    // registered to build them by name.
    static void SetUpTestSuite() { RegisterAnimComponents(); }
};

TEST_F(AnimatorTemplates, TheTableComesFromTheTemplateEntry)
{
    auto prefab = ObjectTemplateFromJson("Door.prefab", nlohmann::json::parse(R"({
      "components": [ { "type": "Animator", "speed": 0.5, "default": "Close",
                        "states": { "Idle": 1, "Close": 0.5 } } ],
      "children": [ { "name": "Broken", "components": [ { "type": "Animator", "states": 3 } ] } ] })"));
    ASSERT_NE(prefab, nullptr);
    SceneObject* root = prefab->Instantiate();
    auto* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentState(), "Close");
    // A table with its states at the top level becomes a single layer, which gets this name.
    EXPECT_EQ(animator->LayerName(0), "Base Layer");
    RunFor(0.5);
    // 0.5 s at speed 0.5 is 0.25 s, half of Close's 0.5 s.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);

    auto* broken = root->Find("Broken")->GetComponent<Animator>();
    ASSERT_NE(broken, nullptr);
    // A malformed table does not stop the instantiation: the component is there without a
    // controller, and Play on it has no effect.
    EXPECT_EQ(broken->Controller(), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "malformed"));
    broken->Play("Idle");
    EXPECT_EQ(broken->CurrentState(), "");
}

} // namespace
