/*
 * Checks the order in which components receive their lifecycle hooks by comparing a journal of
 * text lines with an exact expected sequence. Tests build a small object tree, hand the recording
 * components a pointer to the fixture's journal and a label, then drive the runtime through
 * frames, activation changes or application calls. A hook that notes itself adds a line such as
 * "a.Awake", and because several components write to one list, their relative order shows too.
 * Where setup writes lines that a test does not want to compare, the journal is cleared first.
 */
#include "Recorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using runtime_test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class Lifecycle : public EngineFixture
{
protected:
    void SetUp() override { Time::SetFixedDeltaTime(1000.0); } // keep FixedUpdate out of the journals

    // Components are handed the address of this one vector, so their lines interleave in call
    // order; separate lists would lose the order between components.
    std::vector<std::string> journal;
};

TEST_F(Lifecycle, AwakeAndOnEnableRunInsideAddOnAnActiveObject)
{
    SceneObject* object = SceneObject::Create("A");
    // No frame is stepped here: both hooks must already be in the journal when AddComponent
    // returns.
    object->AddComponent<Recorder>(&journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(Lifecycle, AwakeOnAnInactiveObjectWaitsForTheFirstActivation)
{
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);
    parent->SetActive(false);
    child->AddComponent<Recorder>(&journal, "child");
    auto* disabled = child->AddComponent<Recorder>(&journal, "disabled");
    // Disabling this one before the first activation leaves an enabled and a disabled component
    // side by side on the same object.
    disabled->SetEnabled(false);
    Step();
    EXPECT_THAT(journal, IsEmpty());

    parent->SetActive(true);
    // Awake runs also for the disabled component; OnEnable only for the enabled one.
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "disabled.Awake"));
    journal.clear();

    // The second round shows that OnEnable and OnDisable repeat while Awake does not. The
    // "disabled" component stays silent in both directions because its own flag is still off.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnEnable")); // Awake only once
}

TEST_F(Lifecycle, ActivationIsParentFirstAndDeactivationChildrenFirst)
{
    SceneObject* root = SceneObject::Create("Root");
    // The root goes inactive before anything is added, so no hook runs while the tree is built and
    // the single SetActive below produces the whole sequence.
    root->SetActive(false);
    root->AddComponent<Recorder>(&journal, "root");
    SceneObject* a = SceneObject::Create("A", root);
    a->AddComponent<Recorder>(&journal, "a1");
    a->AddComponent<Recorder>(&journal, "a2");
    SceneObject::Create("AA", a)->AddComponent<Recorder>(&journal, "aa");
    SceneObject::Create("B", root)->AddComponent<Recorder>(&journal, "b");

    // The walk is depth first: A's components in the order they were added, then its child AA,
    // then the sibling B. Awake and OnEnable run as a pair for each component, so a1 is enabled
    // before a2 wakes.
    root->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("root.Awake", "root.OnEnable", "a1.Awake", "a1.OnEnable", "a2.Awake",
                                     "a2.OnEnable", "aa.Awake", "aa.OnEnable", "b.Awake", "b.OnEnable"));
    journal.clear();
    // Deactivation is the exact reverse, down to the components of one object: a2 is disabled
    // before a1.
    root->SetActive(false);
    EXPECT_THAT(journal,
                ElementsAre("b.OnDisable", "aa.OnDisable", "a2.OnDisable", "a1.OnDisable", "root.OnDisable"));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateInTheNextFrame)
{
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<Recorder>(&journal, "a");
    journal.clear();
    Step();
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, StartSeesEveryObjectTheSceneBuiltInTheSameGo)
{
    // The lookup has to sit in Start: Awake runs inside AddComponent, at which point "Later" has
    // not been created yet.
    struct Finder : Recorder
    {
        using Recorder::Recorder;
        void Start() override { Note(FindActiveObject("Later") != nullptr ? "found" : "missing"); }
    };
    SceneObject::Create("First")->AddComponent<Finder>(&journal, "finder");
    SceneObject::Create("Later");
    journal.clear();
    Step();
    // Only the first line is compared, since the inherited Update and LateUpdate may write theirs
    // after it.
    EXPECT_EQ(journal.front(), "finder.found");
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsAndUpdatesNextFrame)
{
    // This Update override does not note itself, so the expected journals contain no
    // "spawner.Update" line.
    struct Spawner : Recorder
    {
        using Recorder::Recorder;
        void Update() override
        {
            // The flag limits the spawning to the first Update; without it the second frame would
            // add another component and change the second journal.
            if (!spawned)
                Owner()->AddComponent<Recorder>(_journalOut, "late");
            spawned = true;
        }
        bool spawned = false;
        std::vector<std::string>* _journalOut = nullptr;
    };
    SceneObject* object = SceneObject::Create("A");
    auto* spawner = object->AddComponent<Spawner>(&journal, "spawner");
    // Must be set before the first Step, because Update passes this pointer on to the new
    // Recorder.
    spawner->_journalOut = &journal;
    journal.clear();
    Step();
    // The new component wakes in the middle of the spawner's Update, yet gets neither Start nor
    // LateUpdate in that frame, even though the spawner's own LateUpdate still follows.
    EXPECT_THAT(journal, ElementsAre("spawner.Start", "late.Awake", "late.OnEnable", "spawner.LateUpdate"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("late.Start", "late.Update", "spawner.LateUpdate", "late.LateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentsAreSkippedAndStartWaitsForEnable)
{
    SceneObject* object = SceneObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>(&journal, "a");
    // Switched off before any frame has run, so Start is still owed when the component is enabled
    // again.
    recorder->SetEnabled(false);
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre());
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    recorder->SetEnabled(true);
    EXPECT_TRUE(recorder->IsActiveAndEnabled());
    Step();
    // OnEnable comes from SetEnabled itself; Start and the updates come from the Step after it.
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDeactivates)
{
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<Recorder>(&journal, "a");
    journal.clear();
    object->SetParent(hidden);
    EXPECT_FALSE(object->ActiveInHierarchy());
    EXPECT_TRUE(object->ActiveSelf());
    // Back at the top level there is no inactive ancestor left, so the object becomes active again
    // without a SetActive call, its own flag having stayed true.
    object->SetParent(nullptr);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable"));
}

TEST_F(Lifecycle, ApplicationHooksReachLiveComponentsOnly)
{
    SceneObject::Create("A")->AddComponent<Recorder>(&journal, "a");
    SceneObject* hidden = SceneObject::Create("B");
    hidden->AddComponent<Recorder>(&journal, "b");
    // This component has already woken and been disabled, so at shutdown it is owed OnDestroy but
    // no second OnDisable, and it must miss the pause, focus and quit hooks.
    hidden->SetActive(false);
    journal.clear();
    Runtime& runtime = Runtime::Instance();
    // The write-back follows going to the background, losing the focus and quitting (after the
    // teardown that Shutdown's reset runs, whose hooks may still store something).
    runtime.SetPersistHook([this] { journal.push_back("persist"); });
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(true); // no change, no hook
    runtime.SetApplicationPaused(false);
    runtime.SetApplicationFocus(false);
    runtime.SetApplicationFocus(true);
    EXPECT_TRUE(runtime.HasApplicationFocus());
    runtime.SetApplicationFocus(false);
    EXPECT_FALSE(runtime.HasApplicationFocus());
    // Quit reaches the live component before its OnDisable and OnDestroy. The last "persist" comes
    // after both objects are torn down, so anything their hooks store is still written.
    runtime.Shutdown();
    EXPECT_THAT(journal,
                ElementsAre("a.Pause", "persist", "a.Resume", "a.Blur", "persist", "a.Focus", "a.Blur",
                            "persist", "a.Quit", "a.OnDisable", "a.OnDestroy", "b.OnDestroy", "persist"));
}

TEST_F(Lifecycle, AwakeThatThrowsStillLeavesTheComponentAdded)
{
    struct BadAwake : Recorder
    {
        using Recorder::Recorder;
        // Throws before noting anything, which is why the journal has no "bad.Awake" line;
        // OnEnable still follows the failed Awake.
        void Awake() override { throw std::runtime_error("no"); }
    };
    SceneObject* object = SceneObject::Create("A");
    auto* bad = object->AddComponent<BadAwake>(&journal, "bad");
    EXPECT_EQ(object->GetComponent<BadAwake>(), bad);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Awake of"));
    EXPECT_THAT(journal, ElementsAre("bad.OnEnable"));
}

} // namespace

namespace
{

TEST_F(Lifecycle, TheMainLoopTicksUntilQuitThenShutsDown)
{
    struct Quitter : Recorder
    {
        using Recorder::Recorder;
        int frames = 0;
        void Update() override
        {
            // The quit request comes in the third Update, but that frame is finished first: the
            // journal holds three LateUpdate lines before Quit.
            if (++frames == 3)
                Runtime::Instance().RequestQuit();
        }
    };
    Time::SetTargetFrameRate(0); // no pacing: the test must not sleep
    auto* quitter = SceneObject::Create("Q")->AddComponent<Quitter>(&journal, "q");
    // The main loop destroys the component on its way out, leaving the raw pointer dangling; the
    // Ref can still be tested and reads as empty.
    Ref<Quitter> ref(quitter);
    Runtime::Instance().RunMainLoop();
    EXPECT_FALSE(ref);
    EXPECT_THAT(journal, ElementsAre("q.Awake", "q.OnEnable", "q.Start", "q.LateUpdate", "q.LateUpdate",
                                     "q.LateUpdate", "q.Quit", "q.OnDisable", "q.OnDestroy"));
}

TEST_F(Lifecycle, ChangingTheActiveStateOfADyingObjectIsRefused)
{
    struct Reviver : Recorder
    {
        using Recorder::Recorder;
        void OnDisable() override
        {
            Note("OnDisable");
            // Tries to reactivate the owner halfway through its destruction. If that took effect,
            // an OnEnable line would appear between OnDisable and OnDestroy.
            Owner()->SetActive(true);
        }
    };
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<Reviver>(&journal, "r");
    journal.clear();
    DestroyImmediate(object);
    EXPECT_THAT(journal, ElementsAre("r.OnDisable", "r.OnDestroy"));
}

TEST_F(Lifecycle, TypeNamesAreDemangled)
{
    EXPECT_EQ(TypeNameOf<Recorder>(), "runtime_test::Recorder");
    auto* recorder = SceneObject::Create("A")->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(recorder->TypeName(), "runtime_test::Recorder");
}

} // namespace
