/*
 * Checks a queue that runs entries one after another, each after its own delay counted from the
 * call before it. Entries go in through addEntry, as an action or as a call by name on a
 * component, and nothing runs until EnqueByTimeTable starts the queue. IsEndExcute tells whether a
 * run is still marked as going on. Note records name and game time in calls, which gives the tests
 * both order and spacing.
 */
#include "ui/kit/DelegateQueueControl.h"

#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// A component with operations a queue may call by name.
class Banner : public engine::Component
{
public:
    // Keeps the order of the calls that reached the component, with "hidden" standing for a Hide.
    std::vector<std::string> shown;
    void Show(std::string text) { shown.push_back(text); }
    void Hide() { shown.push_back("hidden"); }
    const engine::NamedCallTable* NamedCalls() const override
    {
        // Static, so the returned pointer stays valid and the table is built once for the class. A
        // method missing here cannot be called by name, as "Explode" shows below.
        static const engine::NamedCallTable table{
            {engine::NamedCall("Show", &Banner::Show), engine::NamedCall("Hide", &Banner::Hide)}};
        return &table;
    }
};

class DelegateQueueControlTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        queue = engine::SceneObject::Create("Effects")->AddComponent<DelegateQueueControl>();
    }

    // An action that notes its name and the game time it ran at.
    std::function<void()> Note(std::string name)
    {
        // The time is read when the queue runs the action, not when the entry is added.
        return [this, name] { calls.emplace_back(name, engine::Time::GameTime()); };
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back(call.first);
        return names;
    }

    DelegateQueueControl* queue = nullptr;
    std::vector<std::pair<std::string, double>> calls;
};

TEST_F(DelegateQueueControlTest, EachDelayCountsFromTheEndOfThePreviousCall)
{
    // The first runs at about 1.0, the second a frame later and the third 2.0 seconds after the
    // second, so the 4.95 seconds below are enough for all three.
    queue->addEntry(1.0f, Note("first"));
    queue->addEntry(0.0f, Note("second"));
    queue->addEntry(2.0f, Note("third"));
    queue->EnqueByTimeTable();
    EXPECT_FALSE(queue->IsEndExcute());

    RunFor(0.95);
    EXPECT_TRUE(calls.empty());
    RunFor(4.0);
    ASSERT_EQ(Names(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_NEAR(calls[0].second, 1.0, 0.06);
    EXPECT_GT(calls[1].second, calls[0].second) << "a delay of 0 still waits a frame";
    EXPECT_LT(calls[1].second - calls[0].second, 0.05);
    EXPECT_NEAR(calls[2].second - calls[1].second, 2.0, 0.06);
    EXPECT_TRUE(queue->IsEndExcute());
    EXPECT_FALSE(queue->IsRemainQueue());
}

TEST_F(DelegateQueueControlTest, SkipDelayTimeMakesTheWaitingEntryRunOnTheNextFixedStep)
{
    queue->addEntry(5.0f, Note("late"));
    queue->EnqueByTimeTable();
    RunFor(1.0);
    // One second of the five has passed. The value -1 replaces the rest of the delay, and the
    // entry runs within two frames at about 1.0 instead of 5.0.
    queue->SkipDelayTime();
    EXPECT_EQ(queue->currentDelayTime, -1.0f);
    RunFrames(2);
    ASSERT_EQ(Names(), std::vector<std::string>{"late"});
    EXPECT_LT(calls[0].second, 1.1);

    // Nothing waits: skipping changes nothing.
    queue->SkipDelayTime();
    EXPECT_LE(queue->currentDelayTime, 0.0f);
}

TEST_F(DelegateQueueControlTest, EntriesAddedDuringARunAreTakenByItWithoutASecondRun)
{
    queue->addEntry(1.0f, Note("a"));
    queue->EnqueByTimeTable();
    RunFor(0.5);
    // Added at 0.5 while "a" still waits until 1.0. Counted from the adding, "b" would be due at
    // 1.0 as well; counted from the end of "a" it is due at 1.5, so it is missing at 1.1.
    queue->addEntry(0.5f, Note("b"));
    queue->EnqueByTimeTable();
    RunFor(0.6);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"}) << "b waits its delay after a";
    RunFor(1.0);
    ASSERT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(calls[1].second - calls[0].second, 0.5, 0.06);
    EXPECT_TRUE(queue->IsEndExcute());
}

TEST_F(DelegateQueueControlTest, ACallThatQueuesAndStartsAgainRunsItsEntryOnce)
{
    queue->addEntry(0.1f,
                    [this]
                    {
                        Note("outer")();
                        // The new entry goes to the end, behind "next". The start call after it
                        // finds a run going on and must not begin another, or "inner" could be
                        // taken twice.
                        queue->addEntry(0.1f, Note("inner"));
                        queue->EnqueByTimeTable();
                    });
    queue->addEntry(0.1f, Note("next"));
    queue->EnqueByTimeTable();
    RunFor(2.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"outer", "next", "inner"}));
    EXPECT_TRUE(queue->IsEndExcute());

    // The same from the last entry, when the queue is idle during the call.
    calls.clear();
    // Here the queue is empty while the call runs, so this is the case where the start from inside
    // has to lead to "added" being run, and still just once.
    queue->addEntry(0.1f,
                    [this]
                    {
                        Note("last")();
                        queue->addEntry(0.1f, Note("added"));
                        queue->EnqueByTimeTable();
                    });
    queue->EnqueByTimeTable();
    RunFor(2.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"last", "added"}));
}

TEST_F(DelegateQueueControlTest, CallsByNameGetTheirBoundValueAndBadOnesAreSkipped)
{
    Banner* banner = engine::SceneObject::Create("Banner")->AddComponent<Banner>();
    Banner* gone = engine::SceneObject::Create("Gone")->AddComponent<Banner>();
    // The braces hold the values bound to the call. The entries in the middle are an unknown name,
    // two values where one is the limit, and two with a target that is gone; the good ones at both
    // ends show that a skipped entry does not stop the run.
    queue->addEntry(banner, 0.1f, {std::string("kill")}, "Show");
    queue->addEntry(banner, 0.1f, {}, "Explode");
    queue->addEntry(banner, 0.1f, {std::string("a"), std::string("b")}, "Show");
    queue->addEntry(gone, 0.1f, {}, "Hide");
    // The last argument ties a plain action to an object. The action itself could still run, but
    // it is dropped because that object no longer exists.
    queue->addEntry(0.1f, Note("action with a gone target"), gone);
    queue->addEntry(banner, 0.1f, {}, "Hide");
    // Destroyed after it was queued, so the queue has to notice at call time that the target has
    // gone.
    engine::Destroy(gone->Owner());
    queue->EnqueByTimeTable();
    RunFor(2.0);

    EXPECT_EQ(banner->shown, (std::vector<std::string>{"kill", "hidden"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "does not take 'Explode'"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "takes at most one value"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "the target of a queued call is gone"));
    EXPECT_TRUE(queue->IsEndExcute());
}

TEST_F(DelegateQueueControlTest, AQueueEmptiedDuringItsWaitIsIdleAgain)
{
    queue->addEntry(1.0f, Note("dropped"));
    queue->EnqueByTimeTable();
    RunFor(0.5);
    // The run is halfway through its wait when its entry disappears. It must end without a call
    // and clear its mark, or the next EnqueByTimeTable would be taken for a start during a run.
    queue->ClearQueue();
    RunFor(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(queue->IsEndExcute());

    queue->addEntry(0.2f, Note("kept"));
    queue->EnqueByTimeTable();
    RunFor(0.5);
    EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
}

TEST_F(DelegateQueueControlTest, AnInactiveQueueWaitsUntilItIsStartedAgain)
{
    // A start on an inactive object marks the queue as running although no entry is worked
    // through.
    queue->Owner()->SetActive(false);
    queue->addEntry(0.1f, Note("held"));
    queue->EnqueByTimeTable();
    RunFor(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(queue->IsEndExcute());

    queue->Owner()->SetActive(true);
    // The mark from the first start is still set, so neither switching the object on nor this call
    // gets the queue going.
    queue->EnqueByTimeTable();
    RunFor(1.0);
    EXPECT_TRUE(calls.empty()) << "still marked as running";
    // Clearing the mark by hand lets the next start take effect, and the entry held since the
    // beginning runs.
    queue->SetIsEndExcute(true);
    queue->EnqueByTimeTable();
    RunFor(1.0);
    EXPECT_EQ(Names(), std::vector<std::string>{"held"});
}

} // namespace
