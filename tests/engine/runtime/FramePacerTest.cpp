#include "engine/runtime/FramePacer.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace
{

constexpr double kPeriod = 1.0 / 60.0;

// A clock that moves only when a frame "works" or the pacer "sleeps"; every sleep wakes a little
// late, as a real one does.
struct FakeTime
{
    double now = 100.0;
    double oversleep = 0.0;
    std::vector<double> deadlines;

    FramePacer Pacer()
    {
        return FramePacer([this] { return now; },
                          [this](double deadline)
                          {
                              deadlines.push_back(deadline);
                              if (deadline > now)
                                  now = deadline + oversleep;
                          });
    }
};

TEST(FramePacerTest, DeadlinesStayOnTheScheduleSoOversleepingDoesNotAddUp)
{
    FakeTime time;
    time.oversleep = 0.0002;
    FramePacer pacer = time.Pacer();
    pacer.Restart();
    const double start = time.now;
    for (int frame = 0; frame < 600; ++frame)
    {
        time.now += 0.005; // the frame's work
        pacer.WaitForNextFrame(60);
    }
    ASSERT_EQ(time.deadlines.size(), 600u);
    for (size_t k = 0; k < time.deadlines.size(); ++k)
        EXPECT_NEAR(time.deadlines[k], start + static_cast<double>(k + 1) * kPeriod, 1e-9) << k;
    // 600 frames take 10 s and one oversleep; re-basing each sleep on the frame's start would
    // have added all 600 (0.12 s).
    EXPECT_NEAR(time.now - start, 10.0 + time.oversleep, 1e-9);
    EXPECT_EQ(pacer.Rebases(), 0);
}

TEST(FramePacerTest, ALateFrameIsCaughtUpByTheNextOnes)
{
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.Restart();
    const double start = time.now;
    time.now += 0.004;
    pacer.WaitForNextFrame(60); // on time: sleeps to start + 1 period
    time.now += 1.5 * kPeriod;  // half a period late at its deadline
    pacer.WaitForNextFrame(60); // no sleep
    EXPECT_EQ(time.deadlines.size(), 1u);
    EXPECT_NEAR(time.now, start + 2.5 * kPeriod, 1e-9);
    time.now += 0.002;
    pacer.WaitForNextFrame(60); // back on the schedule: frame 3 ends at start + 3 periods
    ASSERT_EQ(time.deadlines.size(), 2u);
    EXPECT_NEAR(time.deadlines.back(), start + 3 * kPeriod, 1e-9);
    EXPECT_EQ(pacer.Rebases(), 0);
}

TEST(FramePacerTest, FallingFarBehindStartsTheScheduleAgainOnceInsteadOfBursting)
{
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.Restart();
    time.now += 0.001;
    pacer.WaitForNextFrame(60);
    time.now += 1.0; // a stall of 60 periods
    const double stallEnd = time.now;
    pacer.WaitForNextFrame(60);
    EXPECT_EQ(pacer.Rebases(), 1);
    EXPECT_DOUBLE_EQ(pacer.ScheduleStart(), stallEnd);
    // The very next frame waits for its own period again; the missed ones are not run.
    time.now += 0.001;
    pacer.WaitForNextFrame(60);
    ASSERT_EQ(time.deadlines.size(), 2u);
    EXPECT_NEAR(time.deadlines.back(), stallEnd + kPeriod, 1e-9);
    // Exactly one period late is still caught up.
    time.now = time.deadlines.back() + 2 * kPeriod;
    pacer.WaitForNextFrame(60);
    EXPECT_EQ(pacer.Rebases(), 1);
}

TEST(FramePacerTest, ARateChangeOrAnUnpacedStretchStartsANewSchedule)
{
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.Restart();
    time.now += 0.001;
    pacer.WaitForNextFrame(60);
    EXPECT_EQ(time.deadlines.size(), 1u);

    // At 30 fps the schedule starts at the end of the frame that brought the change.
    time.now += 0.001;
    const double changed = time.now;
    pacer.WaitForNextFrame(30);
    EXPECT_EQ(time.deadlines.size(), 1u);
    time.now += 0.001;
    pacer.WaitForNextFrame(30);
    EXPECT_NEAR(time.deadlines.back(), changed + 1.0 / 30.0, 1e-9);

    // A rate of 0 never waits; the next paced frame starts afresh.
    for (int i = 0; i < 3; ++i)
    {
        time.now += 0.5;
        pacer.WaitForNextFrame(0);
    }
    EXPECT_EQ(time.deadlines.size(), 2u);
    const double resumed = time.now;
    pacer.WaitForNextFrame(60);
    time.now += 0.001;
    pacer.WaitForNextFrame(60);
    EXPECT_NEAR(time.deadlines.back(), resumed + kPeriod, 1e-9);
    EXPECT_EQ(pacer.Rebases(), 0);
}

class MainLoopPacing : public EngineFixture
{
};

TEST_F(MainLoopPacing, TheMainLoopWaitsForEachFramesDeadline)
{
    struct QuitAfterThree : Component
    {
        int frames = 0;
        void Update() override
        {
            if (++frames == 3)
                Runtime::Instance().RequestQuit();
        }
    };
    FakeTime time;
    Runtime::Instance().SetFramePacer(time.Pacer());
    Time::SetTargetFrameRate(60);
    SceneObject::Create("Q")->AddComponent<QuitAfterThree>();
    const double start = time.now;
    Runtime::Instance().RunMainLoop();
    EXPECT_THAT(time.deadlines, ::testing::ElementsAre(::testing::DoubleNear(start + kPeriod, 1e-9),
                                                       ::testing::DoubleNear(start + 2 * kPeriod, 1e-9),
                                                       ::testing::DoubleNear(start + 3 * kPeriod, 1e-9)));
}

} // namespace
