/*
 * Drives the engine clock by hand through the fixture and checks the figures Time reports after
 * each frame. Step moves the clock on and runs one frame, while AdvanceClock lets time pass
 * without one, so a test can tell values fixed at the start of a frame from live ones.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Runtime.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

using FrameTime = EngineFixture;

TEST_F(FrameTime, DeltasAndTotalsFollowTheClockAndTheScale)
{
    EXPECT_EQ(Time::FrameCount(), 0);
    Step(0.25);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.25);
    // The new scale applies from the next frame on: game time becomes 0.25 + 0.25 * 0.5 = 0.375,
    // while unscaled time reaches 0.5.
    Time::SetTimeScale(0.5);
    Step(0.25);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.375);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.5);
    // A negative scale is stored as 0 rather than refused, so the earlier 0.5 does not survive.
    Time::SetTimeScale(-1.0);
    EXPECT_EQ(Time::TimeScale(), 0.0);
}

TEST_F(FrameTime, AStallIsLimitedInGameTimeButNotInRealTime)
{
    Step(0.25);
    world.AdvanceClock(5.0); // the app sat in the background
    EXPECT_DOUBLE_EQ(Time::RealtimeNow(), 5.25);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.25); // read at the start of the frame
    Step(0.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 5.25);
    // With the limit raised to 10, the 4 second gap passes uncut.
    Time::SetMaximumDeltaTime(10.0);
    world.AdvanceClock(4.0);
    Step(0.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 4.0);
}

TEST_F(FrameTime, TheFirstFrameMeasuresFromStartUp)
{
    world.AdvanceClock(2.0);
    Step(0.0);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 2.0);
}

TEST_F(FrameTime, SettingsRefuseNonsense)
{
    EXPECT_DOUBLE_EQ(Time::FixedDeltaTime(), 0.02);
    // Refused values leave the earlier setting in place.
    Time::SetFixedDeltaTime(0.0);
    Time::SetMaximumDeltaTime(-1.0);
    EXPECT_DOUBLE_EQ(Time::FixedDeltaTime(), 0.02);
    EXPECT_DOUBLE_EQ(Time::MaximumDeltaTime(), 1.0 / 3.0);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "fixed step"));
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

TEST_F(FrameTime, DeltaTimeInsideAFixedStepIsTheStepLength)
{
    struct Probe : Component
    {
        double seen = -1.0;
        void FixedUpdate() override { seen = Time::DeltaTime(); }
    };
    auto* probe = SceneObject::Create("P")->AddComponent<Probe>();
    Time::SetFixedDeltaTime(0.0625);
    // A frame of 0.125 holds two fixed steps of 0.0625, which brings FixedTime to 0.125.
    Step(0.125);
    EXPECT_DOUBLE_EQ(probe->seen, 0.0625);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(Time::FixedTime(), 0.125);
}

} // namespace
