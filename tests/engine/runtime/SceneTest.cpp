#include "Recorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using runtime_test::Host;
using runtime_test::Recorder;
using ::testing::ElementsAre;

namespace
{

class Scenes : public EngineFixture
{
protected:
    void SetUp() override
    {
        Time::SetFixedDeltaTime(1000.0);
        for (int index = 0; index <= 6; ++index)
        {
            ASSERT_TRUE(SceneManager::RegisterScene(index, "Scene" + std::to_string(index),
                                                    [this, index]
                                                    {
                                                        journal.push_back("build" + std::to_string(index));
                                                        SceneObject::Create("Root" + std::to_string(index))
                                                            ->AddComponent<Recorder>(
                                                                &journal, "r" + std::to_string(index));
                                                    }));
        }
    }

    std::vector<std::string> journal;
};

TEST_F(Scenes, ALoadCompletesOnALaterFrameAndReplacesTheScene)
{
    SceneManager::LoadScene(0);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Scene0");
    ASSERT_NE(FindActiveObject("Root0"), nullptr);

    struct Loader : Recorder
    {
        using Recorder::Recorder;
        void Update() override
        {
            if (!asked)
                SceneManager::LoadScene(1);
            asked = true;
        }
        bool asked = false;
    };
    FindActiveObject("Root0")->AddComponent<Loader>(&journal, "loader");
    Step(); // the load is asked for in this frame's Update ...
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    journal.clear();
    Step(); // ... and completes at the end of the next one
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_EQ(FindActiveObject("Root0"), nullptr);
    EXPECT_NE(FindActiveObject("Root1"), nullptr);
    EXPECT_THAT(journal, ElementsAre("r0.Update", "r0.LateUpdate", "loader.LateUpdate", "loader.OnDisable",
                                     "r0.OnDisable", "loader.OnDestroy", "r0.OnDestroy", "build1", "r1.Awake",
                                     "r1.OnEnable"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("r1.Start", "r1.Update", "r1.LateUpdate"));
}

TEST_F(Scenes, KeptObjectsAndTheirRoutinesSurviveLoads)
{
    SceneManager::LoadScene(0);
    Step();
    SceneObject* global = SceneObject::Create("Global");
    SceneObject* child = SceneObject::Create("Child", global);
    DontDestroyOnLoad(child); // marks the whole tree
    auto* host = global->AddComponent<Host>();
    struct Counter
    {
        static Routine Run(int* frames)
        {
            while (true)
            {
                ++*frames;
                co_await NextFrame{};
            }
        }
    };
    int frames = 0;
    Routine routine = host->StartRoutine(Counter::Run(&frames));
    EXPECT_TRUE(global->IsKeptAcrossLoads());

    SceneManager::LoadScene(2);
    RunFrames(3);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_EQ(FindActiveObject("Global"), global);
    EXPECT_EQ(global->Find("Child"), child);
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(frames, 4);

    // Moving a scene object under the kept tree keeps it too; a kept child moved out to the
    // roots stays kept.
    SceneObject* adopted = SceneObject::Create("Adopted");
    adopted->SetParent(global);
    child->SetParent(nullptr);
    SceneManager::LoadScene(3);
    Step();
    EXPECT_EQ(FindActiveObject("Adopted"), adopted);
    EXPECT_EQ(FindActiveObject("Child"), child);
}

TEST_F(Scenes, AsyncLoadIsAWaitableForRoutines)
{
    SceneManager::LoadScene(0);
    Step();
    SceneObject* keeper = SceneObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    auto* host = keeper->AddComponent<Host>();
    auto operation = SceneManager::LoadSceneAsync(5);
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->BuildIndex(), 5);
    struct Waiter
    {
        static Routine Run(std::shared_ptr<SceneLoadOperation> op, std::vector<std::string>* journal)
        {
            co_await op;
            journal->push_back("loaded " + std::to_string(SceneManager::ActiveSceneIndex()) + " progress " +
                               std::to_string(static_cast<int>(op->Progress())));
        }
    };
    host->StartRoutine(Waiter::Run(operation, &journal));
    Step();
    EXPECT_TRUE(operation->IsDone());
    journal.clear();
    Step();
    EXPECT_THAT(journal, ::testing::Contains("loaded 5 progress 1"));
}

TEST_F(Scenes, ListenersRunAroundTheLoadUntilTheirTokenGoes)
{
    std::vector<std::string> events;
    Subscription unload = SceneManager::AddUnloadListener(
        [&](int from, int to)
        {
            events.push_back("unload " + std::to_string(from) + "->" + std::to_string(to) + " root0 " +
                             (FindActiveObject("Root0") ? "present" : "gone"));
        });
    Subscription load = SceneManager::AddLoadListener(
        [&](int index)
        {
            events.push_back("load " + std::to_string(index) + " root " +
                             (FindActiveObject("Root" + std::to_string(index)) ? "present" : "gone"));
        });
    SceneManager::LoadScene(0);
    Step();
    SceneManager::LoadScene(4);
    Step();
    load.Cancel();
    unload = Subscription();
    SceneManager::LoadScene(0);
    Step();
    EXPECT_THAT(events, ElementsAre("unload -1->0 root0 gone", "load 0 root present",
                                    "unload 0->4 root0 present", "load 4 root present"));
}

TEST_F(Scenes, UnknownScenesAndDuplicateRegistrationsAreLoggedAndIgnored)
{
    SceneManager::LoadScene(7);
    EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr);
    EXPECT_FALSE(SceneManager::RegisterScene(3, "Again", {}));
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "no scene with build index 7"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "registered already"));
}

TEST_F(Scenes, LoadsAskedTogetherCompleteInOrder)
{
    SceneManager::LoadScene(1);
    SceneManager::LoadScene(2);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_EQ(FindActiveObject("Root1"), nullptr);
    EXPECT_NE(FindActiveObject("Root2"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "build1"), 1);
}

TEST_F(Scenes, ResetForgetsScenesObjectsAndTime)
{
    SceneManager::LoadScene(0);
    RunFrames(3);
    world.Reset();
    EXPECT_FALSE(SceneManager::HasScene(0));
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
    EXPECT_EQ(FindActiveObject("Root0"), nullptr);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
}

} // namespace
