/*
 * Runs jobs on pool threads and checks that their outcomes reach the caller through a
 * MainThreadQueue. A worker computes, then hands a completion to the queue; Drain(), called on the
 * test's thread, settles the task and runs its callbacks. The tests therefore wait for the
 * hand-off first and drain second, since an early drain could miss the completion. Failure,
 * cancellation and refusal take the same route as results.
 */
#include "engine/threading/WorkerPool.h"

#include "engine/threading/MainThreadQueue.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace engine
{
namespace
{

using namespace std::chrono_literals;

// Waits (bounded) until the workers have handed `count` completions to the queue.
bool WaitForHandOffs(const MainThreadQueue& queue, size_t count)
{
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (queue.Pending() < count)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(WorkerPoolTest, ResultsReachTheMainThreadOnlyWhenTheQueueIsDrained)
{
    // The queue is declared before the pool that refers to it, so it is destroyed after the pool.
    MainThreadQueue queue;
    WorkerPool pool(2, queue);
    const auto mainThread = std::this_thread::get_id();
    auto task = pool.Run(
        [mainThread]
        {
            EXPECT_NE(std::this_thread::get_id(), mainThread);
            return std::string("decoded");
        });
    std::thread::id completedOn;
    task->OnCompleted([&] { completedOn = std::this_thread::get_id(); });

    ASSERT_TRUE(WaitForHandOffs(queue, 1));
    EXPECT_FALSE(task->IsDone()) << "the worker finished, but the frame has not drained yet";
    EXPECT_FALSE(task->Result().has_value());
    EXPECT_FALSE(task->Succeeded());

    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_TRUE(task->IsDone());
    EXPECT_TRUE(task->Succeeded());
    EXPECT_EQ(task->Result(), "decoded");
    EXPECT_TRUE(task->Error().empty());
    EXPECT_EQ(completedOn, mainThread);

    bool late = false;
    task->OnCompleted([&] { late = true; });
    EXPECT_TRUE(late) << "a callback added after completion runs at once";
}

TEST(WorkerPoolTest, AnExceptionBecomesTheTasksError)
{
    MainThreadQueue queue;
    WorkerPool pool(1, queue);
    auto failing = pool.Run([]() -> int { throw std::runtime_error("bad padding"); });
    // An int has no what() to copy, so the task gets a fixed message instead.
    auto strange = pool.Run([] { throw 42; });
    ASSERT_TRUE(WaitForHandOffs(queue, 2));
    queue.Drain();
    EXPECT_TRUE(failing->Failed());
    EXPECT_EQ(failing->Error(), "bad padding");
    EXPECT_FALSE(failing->Result().has_value());
    EXPECT_TRUE(strange->Failed());
    EXPECT_EQ(strange->Error(), "unknown error");
}

TEST(WorkerPoolTest, ManyTasksAreEachDeliveredOnce)
{
    MainThreadQueue queue;
    WorkerPool pool(4, queue);
    std::vector<std::shared_ptr<Task<int>>> tasks;
    int completions = 0;
    for (int i = 0; i < 200; ++i)
    {
        tasks.push_back(pool.Run([i] { return i * i; }));
        // The counter needs no lock, because the callbacks run on this thread, inside Drain().
        tasks.back()->OnCompleted([&] { ++completions; });
    }
    ASSERT_TRUE(WaitForHandOffs(queue, tasks.size()));
    queue.Drain();
    EXPECT_EQ(completions, 200);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(tasks[static_cast<size_t>(i)]->Result(), i * i);
}

TEST(WorkerPoolTest, ShutdownIsBoundedAndFailsWorkNotYetStarted)
{
    MainThreadQueue queue;
    WorkerPool pool(1, queue);
    // The gate keeps the pool's one worker busy, so the second job cannot start before Shutdown().
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::promise<void> started;
    auto blocking = pool.Run(
        [opened, &started]
        {
            started.set_value();
            opened.wait();
        });
    auto queued = pool.Run([] { return 1; });
    // Without this wait, Shutdown() could come before the worker picks up the first job, and that
    // job might be cancelled too.
    started.get_future().wait();

    EXPECT_FALSE(pool.Shutdown(20ms)) << "the running job outlives the bound";
    queue.Drain();
    EXPECT_TRUE(queued->Failed());
    EXPECT_NE(queued->Error().find("cancelled"), std::string::npos);
    EXPECT_FALSE(blocking->IsDone());

    // Run() still returns a task after shutdown; the refusal shows up as its error once the queue
    // is drained.
    auto refused = pool.Run([] { return 2; });
    queue.Drain();
    EXPECT_TRUE(refused->Failed());
    EXPECT_NE(refused->Error().find("shut down"), std::string::npos);

    // The worker is parked on this gate, so the second Shutdown() could not succeed until it
    // opens.
    gate.set_value();
    EXPECT_TRUE(pool.Shutdown(10s)) << "waiting again sees the late thread end";
    queue.Drain();
    EXPECT_TRUE(blocking->Succeeded());
}

} // namespace
} // namespace engine
