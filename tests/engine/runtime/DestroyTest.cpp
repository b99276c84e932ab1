/*
 * Tests how objects and components are torn down, through deferred, delayed and immediate
 * destruction. Recorder components write each hook they receive into a shared journal as
 * "name.Hook", so a test can compare the exact order of calls. Step and RunFor drive the frames,
 * because a deferred Destroy takes effect in a frame's destroy step. Ref handles show from outside
 * whether the target is gone. Several tests clear the journal after setup so that the entries of
 * creation do not mix with those of teardown.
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

namespace
{

class Destruction : public EngineFixture
{
protected:
    // With a fixed step of 1000 seconds no FixedUpdate falls due in these short runs, so the
    // journals hold per-frame hooks alone.
    void SetUp() override { Time::SetFixedDeltaTime(1000.0); }

    std::vector<std::string> journal;
};

TEST_F(Destruction, DestroyAppliesAtTheEndOfTheFrameAndRefsReadNull)
{
    SceneObject* object = SceneObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>(&journal, "a");
    Ref<SceneObject> objectRef(object);
    Ref<Recorder> componentRef(recorder);
    Step();
    journal.clear();

    Destroy(object);
    EXPECT_TRUE(object->IsDestroying());
    EXPECT_TRUE(objectRef); // still there until the frame's destroy step
    Step();
    // The dying object still gets its Update and LateUpdate in this frame, since the destroy step
    // comes after both.
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef, nullptr);
    EXPECT_EQ(FindActiveObject("A"), nullptr);
}

TEST_F(Destruction, DestroyTwiceOrOnNullIsHarmless)
{
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<Recorder>(&journal, "a");
    Destroy(object);
    Destroy(object);
    Destroy(nullptr);
    DestroyImmediate(nullptr);
    Step();
    // The second Destroy must not queue a second teardown, and neither null call may leave a
    // pending entry.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(Runtime::Instance().PendingDestroyCount(), 0u);
}

TEST_F(Destruction, DestroyAfterADelayWaitsForGameTime)
{
    SceneObject* object = SceneObject::Create("A");
    Ref<SceneObject> ref(object);
    Destroy(object, 0.5);
    // Stops one frame short of the 0.5 second delay, so the next Step is the one that reaches it.
    RunFor(0.5 - kFrame);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(Destruction, SubtreeTearsDownChildrenFirstAndOnlyAwokenComponentsGetOnDestroy)
{
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<Recorder>(&journal, "root");
    SceneObject* child = SceneObject::Create("Child", root);
    child->AddComponent<Recorder>(&journal, "child");
    SceneObject* sleeper = SceneObject::Create("Sleeper", root);
    // Switched off before the component is added, so its Awake never runs and it must get neither
    // OnDisable nor OnDestroy.
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>(&journal, "sleeper"); // never awake
    journal.clear();

    DestroyImmediate(root);
    // The whole subtree is disabled before the first OnDestroy; within each of the two rounds the
    // child comes before its parent.
    EXPECT_THAT(journal,
                ElementsAre("child.OnDisable", "root.OnDisable", "child.OnDestroy", "root.OnDestroy"));
}

TEST_F(Destruction, DestroyImmediateInsideOwnUpdateIsSafe)
{
    struct SelfDestroyer : Recorder
    {
        using Recorder::Recorder;
        void Update() override
        {
            // OnDisable and OnDestroy run inside this call, which is why they stand before "after"
            // in the journal.
            DestroyImmediate(Owner());
            Note("after"); // the memory is still ours until the end of the frame
        }
    };
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<SelfDestroyer>(&journal, "s");
    Ref<SceneObject> ref(object);
    // Awake and OnEnable already ran in AddComponent; Start waits for the first Step and so is
    // still expected below.
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("s.Start", "s.OnDisable", "s.OnDestroy", "s.after"));
    EXPECT_FALSE(ref);
}

TEST_F(Destruction, DestroyingAComponentLeavesTheObject)
{
    SceneObject* object = SceneObject::Create("A");
    auto* first = object->AddComponent<Recorder>(&journal, "first");
    object->AddComponent<Recorder>(&journal, "second");
    Ref<Recorder> ref(first);
    Destroy(first);
    Step();
    EXPECT_FALSE(ref);
    ASSERT_EQ(object->ComponentCount(), 1u);
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
}

TEST_F(Destruction, ObjectsCreatedInOnDestroyUnderTheDyingObjectAreTornDownToo)
{
    struct Breeder : Recorder
    {
        using Recorder::Recorder;
        std::vector<std::string>* out = nullptr;
        void OnDestroy() override
        {
            // This override replaces the Recorder's own hook, so the entry has to be written by
            // hand.
            Note("OnDestroy");
            // The new object wakes at once under an owner already in teardown, and the same
            // DestroyImmediate must take it down too, or it would outlive its parent.
            SceneObject::Create("Late", Owner())->AddComponent<Recorder>(out, "late");
        }
    };
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<Breeder>(&journal, "breeder")->out = &journal;
    journal.clear();
    DestroyImmediate(object);
    EXPECT_THAT(journal, ElementsAre("breeder.OnDisable", "breeder.OnDestroy", "late.Awake", "late.OnEnable",
                                     "late.OnDisable", "late.OnDestroy"));
}

TEST_F(Destruction, ReparentingADyingObjectIsRefused)
{
    SceneObject* keeper = SceneObject::Create("Keeper");
    struct Escaper : Recorder
    {
        using Recorder::Recorder;
        SceneObject* to = nullptr;
        // Runs in the middle of the teardown started at Root; if the move succeeded, Keeper would
        // hold a child that is being destroyed.
        void OnDestroy() override { Owner()->SetParent(to); }
    };
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root);
    child->AddComponent<Escaper>(&journal, "e")->to = keeper;
    Ref<SceneObject> ref(child);
    DestroyImmediate(root);
    EXPECT_FALSE(ref);
    EXPECT_EQ(keeper->ChildCount(), 0u);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "cannot re-parent"));
}

} // namespace
