#include "engine/runtime/UnpacedClock.h"

#include "engine/runtime/PeerWait.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace
{

constexpr double kPeriod = 1.0 / 60.0;

// The real clock of a run: it moves when a frame "works" and when the clock sleeps.
struct RealTime
{
    std::shared_ptr<VirtualFrameClock> clock = std::make_shared<VirtualFrameClock>();
    std::vector<double> sleeps; // how long each sleep was
    int awaited = 0;

    std::shared_ptr<UnpacedClock> Unpaced(double speedLimit)
    {
        return std::make_shared<UnpacedClock>(
            speedLimit, [this] { return clock->NowSeconds(); },
            [this](double deadline)
            {
                sleeps.push_back(deadline - clock->NowSeconds());
                clock->Advance(deadline - clock->NowSeconds());
            },
            [this] { return awaited; });
    }
};

// What the frames saw; kept outside the world, which the main loop's end tears down.
struct Seen
{
    double resumedAt = -1.0;        // game time when the one-second wait resumed
    long long resumedFrame = -1;    // and in which frame
    double realWaitResumedAt = -1.0; // real time when the real-clock wait resumed
    int frames = 0;
    bool evenSteps = true; // every frame's game time one period after the last one's
    double lastGame = 0.0;
};

// Quits the main loop after a number of frames, each costing some real time, and notes the game
// and real clocks the routines saw.
struct Driver : Component
{
    RealTime* real = nullptr;
    Seen* seen = nullptr;
    int framesLeft = 0;
    std::vector<double> frameCosts;
    size_t frame = 0;

    void Start() override
    {
        StartRoutine(WaitASecond());
        StartRoutine(WaitARealSecond());
    }
    void Update() override
    {
        if (seen->frames > 0 && std::abs(Time::GameTime() - seen->lastGame - kPeriod) > 1e-9)
            seen->evenSteps = false;
        seen->lastGame = Time::GameTime();
        ++seen->frames;
        real->clock->Advance(frameCosts.empty() ? 0.0 : frameCosts[frame++ % frameCosts.size()]);
        if (--framesLeft == 0)
            Runtime::Instance().RequestQuit();
    }
    Routine WaitASecond()
    {
        co_await WaitForSeconds{1.0};
        seen->resumedAt = Time::GameTime();
        seen->resumedFrame = Time::FrameCount();
    }
    Routine WaitARealSecond()
    {
        co_await WaitForRealClockSeconds{1.0};
        seen->realWaitResumedAt = Time::RealClockNow();
    }
};

class UnpacedRun : public EngineFixture
{
protected:
    // Resets the world onto an unpaced clock over `real` and runs the main loop for `frames`.
    Seen Run(RealTime& real, const std::shared_ptr<UnpacedClock>& unpaced, int frames, std::vector<double> costs)
    {
        Seen seen;
        Runtime::Instance().Reset(unpaced, real.clock);
        Runtime::Instance().SetFramePacer(unpaced->Pacer());
        Time::SetTargetFrameRate(60);
        auto* driver = SceneObject::Create("Driver")->AddComponent<Driver>();
        driver->real = &real;
        driver->seen = &seen;
        driver->framesLeft = frames;
        driver->frameCosts = std::move(costs);
        Runtime::Instance().RunMainLoop();
        return seen;
    }
};

TEST_F(UnpacedRun, EachFrameMovesTheGameOnByOnePeriodWhateverItCosts)
{
    // Frames of very different costs, some far longer than a period: the game sees the same 60
    // frames a second, and its one-second wait resumes in the same frame, as on an idle machine.
    for (const std::vector<double>& costs :
         {std::vector<double>{0.0}, std::vector<double>{0.001, 0.4, 0.002}, std::vector<double>{2.0}})
    {
        SCOPED_TRACE(testing::Message() << "first cost " << costs.front() << ", " << costs.size() << " costs");
        RealTime real;
        auto unpaced = real.Unpaced(0.0);
        const Seen seen = Run(real, unpaced, 121, costs);
        // Frame 1 starts at 0 and each later frame one period on.
        EXPECT_EQ(seen.frames, 121);
        EXPECT_NEAR(unpaced->Seconds(), 121 * kPeriod, 1e-9);
        EXPECT_EQ(seen.resumedFrame, 61) << "a second of waiting is 60 frames";
        EXPECT_NEAR(seen.resumedAt, 1.0, 1e-9);
        EXPECT_TRUE(seen.evenSteps) << "a frame's delta was not one period";
    }
}

TEST_F(UnpacedRun, WhatWaitsForAPeerKeepsToTheRealClock)
{
    RealTime real;
    // Frames of 5 ms real: 60 frames are a second of the game and 0.3 s of the real clock.
    const Seen seen = Run(real, real.Unpaced(0.0), 300, {0.005});
    EXPECT_NEAR(seen.resumedAt, 1.0, 1e-9);
    // The real-clock wait resumed in the first frame to look at it a real second after it began,
    // 200 frames in.
    EXPECT_GE(seen.realWaitResumedAt, 1.0 - 1e-6);
    EXPECT_LT(seen.realWaitResumedAt, 1.0 + 0.005);
}

TEST_F(UnpacedRun, TheSpeedLimitAndAnAwaitedAnswerMakeFramesTakeRealTime)
{
    RealTime real;
    auto unpaced = real.Unpaced(8.0);
    // Free frames: each takes at least a period divided by eight.
    Run(real, unpaced, 9, {0.0});
    EXPECT_NEAR(real.clock->NowSeconds(), 8 * kPeriod / 8.0, 1e-9) << "the first frame waits for nothing";
    EXPECT_EQ(unpaced->AwaitingFrames(), 0);

    // Frames that cost more than their share are not made up for.
    RealTime slow;
    auto slowClock = slow.Unpaced(8.0);
    Run(slow, slowClock, 10, {0.01});
    EXPECT_TRUE(slow.sleeps.empty());
    EXPECT_NEAR(slow.clock->NowSeconds(), 0.1, 1e-9);

    // While an answer is awaited each frame takes a whole period, as on the paced loop.
    RealTime waiting;
    waiting.awaited = 1;
    auto waitingClock = waiting.Unpaced(8.0);
    Run(waiting, waitingClock, 61, {0.001});
    EXPECT_NEAR(waiting.clock->NowSeconds(), 60 * kPeriod + 0.001, 1e-9);
    EXPECT_EQ(waitingClock->AwaitingFrames(), 61);
}

TEST(PeerWaitTest, EachHeldWaitCountsOnceUntilItEndsOrGoes)
{
    const int before = PeerWait::Count();
    {
        PeerWait first(true);
        PeerWait second;
        EXPECT_EQ(PeerWait::Count(), before + 1);
        second.Begin();
        second.Begin();
        EXPECT_EQ(PeerWait::Count(), before + 2) << "a second Begin holds nothing more";
        PeerWait moved(std::move(second));
        EXPECT_FALSE(second.Held());
        EXPECT_EQ(PeerWait::Count(), before + 2);
        moved.End();
        moved.End();
        EXPECT_EQ(PeerWait::Count(), before + 1);
        first = PeerWait(true);
        EXPECT_EQ(PeerWait::Count(), before + 1) << "the wait assigned over ends";
    }
    EXPECT_EQ(PeerWait::Count(), before);
}

} // namespace
