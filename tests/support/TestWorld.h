#pragma once

#include "engine/log/Log.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <memory>

namespace engine
{

// A fresh runtime on a virtual clock for the lifetime of the object: constructing it resets the
// world (whatever an earlier test left) and destroying it resets it again. Frames are run by
// hand, so nothing sleeps.
class TestWorld
{
public:
    // 1/64 s is exact in binary, so sums of frames compare exactly with whole seconds.
    static constexpr double kFrame = 1.0 / 64.0;

    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Moves the clock by dt and runs one frame.
    void Step(double dt = kFrame);
    void RunFrames(int count, double dt = kFrame);
    // Runs whole frames of dt until at least `seconds` of clock time have passed.
    void RunFor(double seconds, double dt = kFrame);
    // Moves the clock without running a frame (a stall, or the app in the background).
    void AdvanceClock(double seconds) { _clock->Advance(seconds); }

    // Tears the world down (hooks run) and starts a fresh one on a fresh virtual clock.
    void Reset();

    VirtualFrameClock& Clock() { return *_clock; }
    Runtime& World() { return Runtime::Instance(); }

private:
    std::shared_ptr<VirtualFrameClock> _clock;
};

// GoogleTest fixture over TestWorld that also captures the log for the test. The world is reset
// in TearDown, while the derived fixture's members (journals the hooks write to) still exist; a
// derived TearDown must call this one.
class EngineFixture : public ::testing::Test
{
protected:
    static constexpr double kFrame = TestWorld::kFrame;

    void TearDown() override { world.Reset(); }

    void Step(double dt = kFrame) { world.Step(dt); }
    void RunFrames(int count, double dt = kFrame) { world.RunFrames(count, dt); }
    void RunFor(double seconds, double dt = kFrame) { world.RunFor(seconds, dt); }

    // Declared first so it outlives the world's final reset (whose hooks may log).
    ScopedLogCapture logs;
    TestWorld world;
};

} // namespace engine
