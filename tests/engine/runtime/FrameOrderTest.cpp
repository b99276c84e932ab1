#include "Recorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/threading/MainThreadQueue.h"
#include "support/TestWorld.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using runtime_test::Recorder;
using ::testing::ElementsAre;

namespace
{

class FrameOrder : public EngineFixture
{
protected:
    std::vector<std::string> journal;
};

// A component that, in its Update, sets up work for every later step of the same frame.
class StepProbe : public Recorder
{
public:
    using Recorder::Recorder;
    bool armed = false;

    Routine NextFrameWaiter()
    {
        co_await NextFrame{};
        Note("routine");
    }
    Routine EndOfFrameWaiter()
    {
        co_await WaitForEndOfFrame{};
        Note("endOfFrame");
    }
    Routine FixedWaiter()
    {
        co_await WaitForFixedUpdate{};
        Note("fixedWait");
    }

protected:
    void Start() override {}
    void Awake() override {}
    void OnEnable() override {}
    void Update() override
    {
        Note("Update");
        if (!armed)
            return;
        armed = false;
        StartRoutine(EndOfFrameWaiter()); // ends in this frame's end-of-frame step
    }
};

class Doomed : public Recorder
{
public:
    using Recorder::Recorder;

protected:
    void Awake() override {}
    void OnEnable() override {}
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
    void OnDisable() override {}
};

TEST_F(FrameOrder, StepsRunInTheDocumentedOrder)
{
    SceneObject* object = SceneObject::Create("Probe");
    auto* probe = object->AddComponent<StepProbe>(&journal, "probe");
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->AddComponent<Doomed>(&journal, "doomed");
    ASSERT_TRUE(SceneManager::RegisterScene(3, "Three", [this] { journal.push_back("scene.entry"); }));
    Time::SetFixedDeltaTime(kFrame);

    Step(); // frame 1: Start and one of each per-frame hook
    journal.clear();

    // Work for frame 2, set up between frames and in its Update.
    probe->armed = true;
    probe->StartRoutine(probe->NextFrameWaiter());
    probe->StartRoutine(probe->FixedWaiter());
    probe->Invoke([probe] { probe->Note("timedCall"); }, 0.0);
    Runtime::Instance().SetInputHook([this] { journal.push_back("input"); });
    Runtime::Instance().SetPersistHook([this] { journal.push_back("persist"); });
    MainThreadQueue::Instance().Post([this] { journal.push_back("mainThreadJob"); });
    Destroy(doomed);
    SceneManager::LoadScene(3);

    Step();
    EXPECT_THAT(journal, ElementsAre("mainThreadJob", "input", "probe.FixedUpdate", "probe.fixedWait",
                                     "probe.Update", "probe.timedCall", "probe.routine", "probe.LateUpdate",
                                     "probe.endOfFrame", "doomed.OnDestroy",
                                     // the load replaces the scene: the probe goes too
                                     "probe.OnDisable", "probe.OnDestroy", "scene.entry", "persist"));
}

TEST_F(FrameOrder, ThePersistStepRunsOncePerFrameSurvivesAThrowAndGoesWithAReset)
{
    int runs = 0;
    Runtime::Instance().SetPersistHook(
        [&]
        {
            if (++runs == 2)
                throw std::runtime_error("disk gone");
        });
    RunFrames(3);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "the persist step threw: disk gone"));
    world.Reset();
    Step();
    EXPECT_EQ(runs, 3);
}

TEST_F(FrameOrder, UpdateFollowsCreationOrderAndSkipsTheInactive)
{
    SceneObject* first = SceneObject::Create("First");
    SceneObject* second = SceneObject::Create("Second");
    // Components of a later object created first still update first.
    second->AddComponent<Recorder>(&journal, "b");
    first->AddComponent<Recorder>(&journal, "a");
    SceneObject* third = SceneObject::Create("Third");
    third->AddComponent<Recorder>(&journal, "c");
    Step();
    journal.clear();

    third->SetActive(false);
    journal.clear();
    Time::SetFixedDeltaTime(1.0); // no fixed step in this frame
    Step();
    EXPECT_THAT(journal, ElementsAre("b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"));
}

TEST_F(FrameOrder, PassesSkipClassesWithoutTheHookAndKeepDoingSoAcrossCompaction)
{
    // Counts its own Update and LateUpdate; its neighbour has neither hook.
    struct Counter : Component
    {
        int updates = 0;
        int lateUpdates = 0;
        void Update() override { ++updates; }
        void LateUpdate() override { ++lateUpdates; }
    };
    struct Idle : Component
    {
    };
    std::vector<Ref<Counter>> counters;
    std::vector<SceneObject*> idle;
    for (int i = 0; i < 200; ++i)
    {
        idle.push_back(SceneObject::Create("Idle"));
        idle.back()->AddComponent<Idle>();
        counters.emplace_back(SceneObject::Create("Counter")->AddComponent<Counter>());
    }
    Step(); // the idle ones are learnt to have no hooks
    // Destroying most objects compacts the runtime's list at the end of the frame; what was
    // learnt about each component must move with it (one idle more than counters is destroyed,
    // so the survivors do not keep their old parity).
    for (size_t i = 0; i < 180; ++i)
        Destroy(counters[i]->Owner());
    for (size_t i = 0; i <= 180; ++i)
        Destroy(idle[i]);
    Step();
    for (const Ref<Counter>& counter : counters)
    {
        if (counter)
        {
            counter->updates = 0;
            counter->lateUpdates = 0;
        }
    }
    auto* late = SceneObject::Create("Late")->AddComponent<Counter>();
    RunFrames(3);
    int alive = 0;
    for (const Ref<Counter>& counter : counters)
    {
        if (!counter)
            continue;
        ++alive;
        EXPECT_EQ(counter->updates, 3);
        EXPECT_EQ(counter->lateUpdates, 3);
    }
    EXPECT_EQ(alive, 20);
    EXPECT_EQ(late->updates, 3);
}

TEST_F(FrameOrder, ComponentsSwitchedDuringThePassFollowTheRuleAmongSkippedOnes)
{
    // Updates counted; an idle one can be taken out of the pass and put back.
    struct Counter : Component
    {
        int updates = 0;
        std::function<void()> onUpdate;
        void Update() final
        {
            ++updates;
            if (onUpdate)
                onUpdate();
        }
        void Want(bool wanted) { SetUpdateWanted(wanted); }
    };
    // Runs of disabled, idle and hook-less components fill whole blocks of the pass around the
    // few that change.
    struct Idle : Component
    {
    };
    std::vector<Counter*> counters;
    for (int i = 0; i < 64; ++i)
    {
        counters.push_back(SceneObject::Create("C" + std::to_string(i))->AddComponent<Counter>());
        SceneObject::Create("I")->AddComponent<Idle>();
    }
    Step();
    for (int i = 1; i < 64; ++i)
        counters[static_cast<size_t>(i)]->SetEnabled(false);
    counters[50]->SetEnabled(true);
    counters[51]->SetEnabled(true);
    counters[51]->Want(false);
    Counter* fresh = nullptr;
    counters[0]->onUpdate = [&]
    {
        counters[0]->onUpdate = nullptr;
        counters[40]->SetEnabled(true); // started before: runs in this pass
        counters[50]->SetEnabled(false);
        counters[51]->Want(true);       // put back: runs in this pass
        fresh = SceneObject::Create("Fresh")->AddComponent<Counter>(); // starts next frame
    };
    for (Counter* counter : counters)
        counter->updates = 0;
    Step();
    std::vector<int> ran;
    for (int i = 0; i < 64; ++i)
        if (counters[static_cast<size_t>(i)]->updates > 0)
            ran.push_back(i);
    EXPECT_THAT(ran, ElementsAre(0, 40, 51));
    EXPECT_EQ(fresh->updates, 0);

    counters[40]->Want(false);
    for (Counter* counter : counters)
        counter->updates = 0;
    Step();
    ran.clear();
    for (int i = 0; i < 64; ++i)
        if (counters[static_cast<size_t>(i)]->updates > 0)
            ran.push_back(i);
    EXPECT_THAT(ran, ElementsAre(0, 51));
    EXPECT_EQ(fresh->updates, 1);
}

TEST_F(FrameOrder, FixedStepsFollowScaledTime)
{
    SceneObject* object = SceneObject::Create("Fixed");
    object->AddComponent<Recorder>(&journal, "r");
    Time::SetFixedDeltaTime(0.02);
    Step(0.05); // 2 steps due (0.02, 0.04)
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.FixedUpdate"), 2);
    journal.clear();
    Step(0.01); // 0.06 due now
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.FixedUpdate"), 1);
    journal.clear();
    Time::SetTimeScale(0.0);
    Step(0.5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 1);
}

TEST_F(FrameOrder, AHookThatThrowsIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : Recorder
    {
        using Recorder::Recorder;
        void Update() override { throw std::runtime_error("boom"); }
    };
    SceneObject::Create("Bad")->AddComponent<Thrower>(&journal, "bad");
    SceneObject::Create("Good")->AddComponent<Recorder>(&journal, "good");
    Step();
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Update of"));
    EXPECT_TRUE(logs->Contains("boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.LateUpdate"), journal.end());
}

} // namespace
