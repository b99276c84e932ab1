#include "Recorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using runtime_test::Host;
using ::testing::ElementsAre;

namespace
{

class Routines : public EngineFixture
{
protected:
    void SetUp() override
    {
        object = SceneObject::Create("HostObject");
        host = object->AddComponent<Host>();
    }

    SceneObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> journal;
};

// Routines are free functions with parameters, never capturing lambdas.
Routine Steps(std::vector<std::string>* journal, int count)
{
    for (int i = 0; i < count; ++i)
    {
        journal->push_back("step" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
    }
    journal->push_back("end@" + std::to_string(Time::FrameCount()));
}

Routine WaitThen(std::vector<std::string>* journal, std::string label, auto wait)
{
    co_await wait;
    journal->push_back(label + "@" + std::to_string(Time::FrameCount()));
}

TEST_F(Routines, StartRunsTheFirstStepSynchronously)
{
    Routine routine = host->StartRoutine(Steps(&journal, 2));
    EXPECT_THAT(journal, ElementsAre("step0@0"));
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(routine.Host(), host);
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("step0@0", "step1@1", "end@2"));
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(Runtime::Instance().RunningRoutineCount(), 0u);
}

TEST_F(Routines, EveryWaitKindResumesWhenItsConditionHolds)
{
    bool flag = false;
    auto waitable = std::make_shared<SceneLoadOperation>(0); // stands in for any waitable: set done below
    Time::SetFixedDeltaTime(kFrame * 2);

    host->StartRoutine(WaitThen(&journal, "seconds", WaitForSeconds{0.25}));           // 16 frames
    host->StartRoutine(WaitThen(&journal, "realtime", WaitForSecondsRealtime{0.125})); // 8 frames
    host->StartRoutine(WaitThen(&journal, "fixed3", WaitForFixedUpdate{3})); // fixed every 2nd frame
    host->StartRoutine(WaitThen(&journal, "until", WaitUntil{[&] { return flag; }}));
    host->StartRoutine(WaitThen(&journal, "while", WaitWhile{[&] { return !flag; }}));
    host->StartRoutine(WaitThen(&journal, "endOfFrame", WaitForEndOfFrame{}));
    host->StartRoutine(WaitThen(&journal, "untilNow", WaitUntil{[] { return true; }})); // holds: no wait
    EXPECT_THAT(journal, ElementsAre("untilNow@0"));

    RunFrames(3);
    flag = true;
    RunFrames(20);
    EXPECT_THAT(journal, ElementsAre("untilNow@0", "endOfFrame@1", "until@4", "while@4", "fixed3@6",
                                     "realtime@8", "seconds@16"));
}

TEST_F(Routines, TimeWaitsFollowTheirClock)
{
    Time::SetTimeScale(0.5);
    host->StartRoutine(WaitThen(&journal, "scaled", WaitForSeconds{0.25}));
    host->StartRoutine(WaitThen(&journal, "real", WaitForSecondsRealtime{0.25}));
    RunFrames(16);
    EXPECT_THAT(journal, ElementsAre("real@16"));
    RunFrames(16);
    EXPECT_THAT(journal, ElementsAre("real@16", "scaled@32"));
}

TEST_F(Routines, AZeroSecondWaitStillWaitsAFrame)
{
    host->StartRoutine(WaitThen(&journal, "zero", WaitForSeconds{0.0}));
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_THAT(journal, ElementsAre("zero@1"));
}

TEST_F(Routines, WaitableIsPolledOncePerFrame)
{
    class Flag : public Waitable
    {
    public:
        bool IsDone() const override
        {
            ++polls;
            return done;
        }
        bool done = false;
        mutable int polls = 0;
    };
    auto flag = std::make_shared<Flag>();
    host->StartRoutine(WaitThen(&journal, "waitable", flag));
    EXPECT_EQ(flag->polls, 1); // tested at once
    RunFrames(3);
    EXPECT_EQ(flag->polls, 4);
    flag->done = true;
    Step();
    EXPECT_THAT(journal, ElementsAre("waitable@4"));
    std::shared_ptr<Flag> none;
    host->StartRoutine(WaitThen(&journal, "null", none));
    EXPECT_EQ(journal.back(), "null@4");
}

// A waitable that another routine completes.
class Settable : public Waitable
{
public:
    bool IsDone() const override { return done; }
    bool done = false;
};

Routine CompleteAfter(std::shared_ptr<Settable> target, int frames)
{
    for (int i = 0; i < frames; ++i)
        co_await NextFrame{};
    target->done = true;
}

TEST_F(Routines, AWaiterSeesItsWaitableDoneInTheFrameAnotherRoutineCompletesIt)
{
    // The waiter comes first in the schedule, as when a routine sends a request and then waits
    // for it: the request's own routine, started later, completes it.
    auto early = std::make_shared<Settable>();
    host->StartRoutine(WaitThen(&journal, "waiterFirst", early));
    host->StartRoutine(CompleteAfter(early, 2));
    // And the usual order: the completing routine first.
    auto late = std::make_shared<Settable>();
    host->StartRoutine(CompleteAfter(late, 3));
    host->StartRoutine(WaitThen(&journal, "waiterSecond", late));
    RunFrames(4);
    EXPECT_THAT(journal, ElementsAre("waiterFirst@2", "waiterSecond@3"));
}

Routine Child(std::vector<std::string>* journal, int frames)
{
    journal->push_back("child.start");
    for (int i = 0; i < frames; ++i)
        co_await NextFrame{};
    journal->push_back("child.end@" + std::to_string(Time::FrameCount()));
}

Routine Parent(std::vector<std::string>* journal, Routine child)
{
    journal->push_back("parent.start");
    co_await child;
    journal->push_back("parent.end@" + std::to_string(Time::FrameCount()));
}

TEST_F(Routines, AwaitingARoutineStartsItWhenNeededAndWaitsForItsEnd)
{
    Routine parent = host->StartRoutine(Parent(&journal, Child(&journal, 2)));
    EXPECT_THAT(journal, ElementsAre("parent.start", "child.start"));
    RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("parent.start", "child.start", "child.end@2", "parent.end@2"));

    // A child that ends inside its first step does not hold the parent up.
    journal.clear();
    host->StartRoutine(Parent(&journal, Child(&journal, 0)));
    EXPECT_THAT(journal, ElementsAre("parent.start", "child.start", "child.end@3", "parent.end@3"));
}

TEST_F(Routines, AWaiterOnAStoppedRoutineWaitsUntilStoppedItself)
{
    Routine child = host->StartRoutine(Child(&journal, 1000));
    Routine parent = host->StartRoutine(Parent(&journal, child));
    child.Stop();
    RunFrames(5);
    EXPECT_TRUE(parent.IsRunning());
    EXPECT_EQ(journal.back(), "parent.start");
    parent.Stop();
    EXPECT_TRUE(parent.IsStopped());
    EXPECT_EQ(Runtime::Instance().RunningRoutineCount(), 0u);
}

TEST_F(Routines, StoppedRoutineRestartsWhereItStoppedAndAFinishedOneDoesNothing)
{
    Routine routine = Steps(&journal, 3);
    EXPECT_FALSE(routine.IsRunning()); // created, not started
    host->StartRoutine(routine);
    host->StopRoutine(routine);
    Step();
    EXPECT_THAT(journal, ElementsAre("step0@0"));
    host->StartRoutine(routine); // continues at once after the wait it stopped in
    EXPECT_THAT(journal, ElementsAre("step0@0", "step1@1"));
    RunFrames(3);
    EXPECT_TRUE(routine.IsDone());
    size_t count = journal.size();
    host->StartRoutine(routine);
    EXPECT_EQ(journal.size(), count);
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(Routines, StopByHandleByNameAndAll)
{
    struct Named : Host
    {
        std::vector<std::string>* journal = nullptr;
        Routine Tick(int label)
        {
            while (true)
            {
                journal->push_back("tick" + std::to_string(label));
                co_await NextFrame{};
            }
        }
        Routine TickOne() { return Tick(1); }
        Routine TickTwo() { return Tick(2); }
        const NamedCallTable* NamedCalls() const override
        {
            static const NamedCallTable table{
                {NamedCall("TickOne", &Named::TickOne), NamedCall("TickTwo", &Named::TickTwo)}};
            return &table;
        }
    };
    auto* named = object->AddComponent<Named>();
    named->journal = &journal;
    Routine first = named->StartRoutineNamed("TickOne");
    named->StartRoutineNamed("TickOne");
    named->StartRoutineNamed("TickTwo");
    EXPECT_EQ(first.Name(), "TickOne");
    EXPECT_FALSE(named->StartRoutineNamed("Missing").IsValid());
    EXPECT_EQ(Runtime::Instance().RunningRoutineCount(), 3u);

    named->StopRoutine("TickOne"); // both of that name
    EXPECT_EQ(Runtime::Instance().RunningRoutineCount(), 1u);
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("tick2"));

    // Stopping on another host does nothing.
    Routine other = named->StartRoutine(named->Tick(3));
    host->StopRoutine(other);
    EXPECT_TRUE(other.IsRunning());
    named->StopAllRoutines();
    EXPECT_EQ(Runtime::Instance().RunningRoutineCount(), 0u);
}

TEST_F(Routines, DeactivatingOrDestroyingTheHostStopsItsRoutinesForGood)
{
    SceneObject* child = SceneObject::Create("Child", object);
    auto* childHost = child->AddComponent<Host>();
    Routine onChild = childHost->StartRoutine(Steps(&journal, 100));
    Routine onHost = host->StartRoutine(Steps(&journal, 100));

    object->SetActive(false); // the child's host is inactive in the hierarchy too
    EXPECT_TRUE(onChild.IsStopped());
    EXPECT_TRUE(onHost.IsStopped());
    object->SetActive(true);
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty()); // not resumed by reactivation

    Routine again = host->StartRoutine(Steps(&journal, 100));
    Destroy(object);
    Step();
    EXPECT_TRUE(again.IsStopped());
    EXPECT_EQ(again.Host(), nullptr);
}

TEST_F(Routines, DisablingTheHostComponentKeepsItsRoutines)
{
    Routine routine = host->StartRoutine(Steps(&journal, 100));
    host->SetEnabled(false);
    Step();
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused)
{
    object->SetActive(false);
    Routine routine = host->StartRoutine(Steps(&journal, 1));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "inactive"));
}

Routine Throws(std::vector<std::string>* journal)
{
    journal->push_back("before");
    co_await NextFrame{};
    throw std::runtime_error("routine failure");
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine)
{
    Routine bad = host->StartRoutine(Throws(&journal));
    Routine good = host->StartRoutine(Steps(&journal, 100));
    RunFrames(2);
    EXPECT_TRUE(bad.IsDone());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "routine failure"));

    Routine badWait =
        host->StartRoutine(WaitThen(&journal, "never",
                                    WaitUntil{[]() -> bool
                                              {
                                                  static int calls = 0;
                                                  if (++calls > 1)
                                                      throw std::runtime_error("predicate failure");
                                                  return false;
                                              }}));
    Step();
    EXPECT_TRUE(badWait.IsDone());
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "predicate failure"));
    EXPECT_TRUE(good.IsRunning());
}

struct Spawner : Host
{
    std::vector<std::string>* journal = nullptr;
    Routine Outer()
    {
        co_await NextFrame{};
        journal->push_back("outer@" + std::to_string(Time::FrameCount()));
        StartRoutine(Inner());
    }
    Routine Inner()
    {
        journal->push_back("inner.first@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        journal->push_back("inner.second@" + std::to_string(Time::FrameCount()));
    }
};

TEST_F(Routines, ARoutineStartedDuringTheResumePassFirstResumesNextFrame)
{
    auto* spawner = object->AddComponent<Spawner>();
    spawner->journal = &journal;
    spawner->StartRoutine(spawner->Outer());
    RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("outer@1", "inner.first@1", "inner.second@2"));
}

TEST_F(Routines, ARoutineMayDestroyItsOwnHostAndEndCleanly)
{
    struct Suicidal : Host
    {
        Routine Run(std::vector<std::string>* journal)
        {
            co_await NextFrame{};
            DestroyImmediate(Owner());
            journal->push_back("after destroy");
            co_await NextFrame{};
            journal->push_back("never");
        }
    };
    auto* suicidal = object->AddComponent<Suicidal>();
    Routine routine = suicidal->StartRoutine(suicidal->Run(&journal));
    RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("after destroy"));
    EXPECT_TRUE(routine.IsStopped());
}

TEST_F(Routines, AReusedWaitObjectWaitsAfreshEachTime)
{
    struct Sequence
    {
        static Routine Run(std::vector<std::string>* journal)
        {
            WaitForSeconds wait{0.125};
            for (int i = 0; i < 3; ++i)
            {
                co_await wait;
                journal->push_back("key" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
            }
        }
    };
    host->StartRoutine(Sequence::Run(&journal));
    RunFor(1.0);
    EXPECT_THAT(journal, ElementsAre("key0@8", "key1@16", "key2@24"));
}

TEST_F(Routines, DroppingAnUnstartedRoutineReleasesIt)
{
    struct Probe
    {
        std::shared_ptr<int> token = std::make_shared<int>(1);
    };
    std::weak_ptr<int> watch;
    {
        auto make = [](std::shared_ptr<int> held) -> Routine
        {
            co_await NextFrame{};
            (void)held;
        };
        Probe probe;
        watch = probe.token;
        Routine routine = make(probe.token);
        probe.token.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

} // namespace
