/*
 * Tests a runner that starts a list of tasks together and ends once, when it has counted as many
 * reports as there are tasks. Excute shows the loading box; the end runs the success or failure
 * action, then the finish action, then hides the box. Most tests hold on to the tasks' completion
 * actions and call them by hand, which lets them choose order, repeats and lateness. A recording
 * presenter stands in for the box.
 */
#include "services/TessAsync.h"

#include "engine/log/Log.h"
#include "net/api/ApiFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{

// Tasks that keep their completion actions, so a test decides when and how each reports.
struct HeldTasks
{
    std::vector<TessAsync::Completion> held;

    // Each task writes to its slot in this object, so held gets its full size first, and the
    // object must stay in place until the tasks have started. A second call drops the completions
    // of the first.
    std::vector<TessAsync::Task> Make(int count)
    {
        held.assign(count, nullptr);
        std::vector<TessAsync::Task> tasks;
        for (int i = 0; i < count; ++i)
            tasks.push_back([this, i](TessAsync::Completion done) { held[i] = std::move(done); });
        return tasks;
    }
};

class TessAsyncTest : public ::testing::Test
{
protected:
    void SetUp() override { IApiErrorPresenter::Install(presenter); }
    // The presenter is installed globally; taking it out keeps later tests from reporting to this
    // one's recorder.
    void TearDown() override { IApiErrorPresenter::Install(nullptr); }

    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(presenter->calls.begin(), presenter->calls.end(), call));
    }

    engine::ScopedLogCapture logs;
    std::shared_ptr<api_test::RecordingPresenter> presenter =
        std::make_shared<api_test::RecordingPresenter>();
    std::vector<std::string> journal;
};

TEST_F(TessAsyncTest, ThirteenSuccessesInAnyOrderEndOnceAfterTheLast)
{
    // The fixed seed gives the same five orders on the next run, so a failing order can be
    // repeated.
    std::mt19937 random(13);
    for (int round = 0; round < 5; ++round)
    {
        presenter->calls.clear();
        HeldTasks tasks;
        int successes = 0;
        // The runner is a temporary, gone at the end of this statement; the count and the actions
        // must live on with the completions.
        TessAsync::Parallel(tasks.Make(13)).OnSuccess([&] { ++successes; }).Excute(nullptr);
        EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10"}));

        std::vector<int> order(13);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        for (size_t i = 0; i < order.size(); ++i)
        {
            EXPECT_EQ(successes, 0) << "ended before report " << i;
            tasks.held[order[i]](true);
        }
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(Count("HideLoading"), 1);
    }
}

TEST_F(TessAsyncTest, TheEndRunsTheActionOfTheResultThenTheFinishThenHidesTheBox)
{
    struct Case
    {
        const char* name;
        bool withFailAction;
        std::vector<bool> reports;
        std::vector<std::string> expected;
    };
    // One failure decides the result wherever it stands: in the last case the first of three
    // reports fails, and the two successes after it still end in false.
    const Case cases[] = {
        {"all succeed", true, {true, true, true}, {"success", "finished true", "HideLoading"}},
        {"one fails, with a failure action",
         true,
         {true, false, true},
         {"fail", "finished false", "HideLoading"}},
        // Nothing runs for the failure, yet the box is not left standing.
        {"one fails, no failure action", false, {false, true, true}, {"finished false", "HideLoading"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        journal.clear();
        presenter->calls.clear();
        HeldTasks tasks;
        TessAsync runner = TessAsync::Parallel(tasks.Make(static_cast<int>(c.reports.size())));
        runner.OnSuccess([this] { journal.push_back("success"); });
        if (c.withFailAction)
            runner.OnFail([this] { journal.push_back("fail"); });
        runner.Excute(
            [this](bool ok)
            {
                journal.push_back(ok ? "finished true" : "finished false");
                // The box is still shown while the finish runs.
                EXPECT_EQ(std::count(presenter->calls.begin(), presenter->calls.end(), "HideLoading"), 0);
            });
        for (size_t i = 0; i < c.reports.size(); ++i)
            tasks.held[i](c.reports[i]);
        // The presenter has its own list, so its entry is added here by hand; the check inside the
        // finish action is what proves that the hiding comes later.
        if (Count("HideLoading") == 1)
            journal.push_back("HideLoading");
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(TessAsyncTest, AReportAfterTheEndOnlyLogs)
{
    HeldTasks tasks;
    int successes = 0;
    bool finished = false;
    {
        // The runner may go away while its tasks are out.
        TessAsync runner = TessAsync::Parallel(tasks.Make(13));
        runner.OnSuccess([&] { ++successes; }).Excute([&](bool) { finished = true; });
    }
    for (auto& done : tasks.held)
        done(true);
    ASSERT_EQ(successes, 1);
    EXPECT_FALSE(logs->Contains("[TessAsync]"));

    tasks.held[4](true); // the fourteenth report
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Count("HideLoading"), 1);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[TessAsync] 누군가 한 번 불러야하는 콜백을 여러번 호출하고 있음."));
}

TEST_F(TessAsyncTest, ARepeatedReportBeforeTheEndCountsAsAnotherTask)
{
    HeldTasks tasks;
    int successes = 0;
    TessAsync::Parallel(tasks.Make(3)).OnSuccess([&] { ++successes; }).Excute(nullptr);
    // Reports are counted, not matched to tasks: 0, 0 and 1 make three, so a run of three tasks
    // ends while task 2 is still out.
    tasks.held[0](true);
    tasks.held[0](true);
    tasks.held[1](true);
    EXPECT_EQ(successes, 1);
    // The task still out reports into a finished run.
    tasks.held[2](true);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(logs->Contains("[TessAsync]"));
}

TEST_F(TessAsyncTest, TasksThatReportAtOnceAndAnEmptyList)
{
    int successes = 0;
    // These report as soon as they are started, with no completion held back; the run must still
    // end once and not at the first of the four.
    std::vector<TessAsync::Task> immediate(4, [](TessAsync::Completion done) { done(true); });
    TessAsync::Parallel(immediate).OnSuccess([&] { ++successes; }).Excute(nullptr);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Count("HideLoading"), 1);

    // No tasks: the box shows, and nothing ever ends the run.
    presenter->calls.clear();
    bool finished = false;
    TessAsync::Parallel({}).OnSuccess([&] { ++successes; }).Excute([&](bool) { finished = true; });
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10"}));
    EXPECT_FALSE(finished);
    EXPECT_EQ(successes, 1);
}

} // namespace
