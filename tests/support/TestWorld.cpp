#include "support/TestWorld.h"

namespace engine
{

TestWorld::TestWorld() : _clock(std::make_shared<VirtualFrameClock>())
{
    Runtime::Instance().Reset(_clock);
}

TestWorld::~TestWorld()
{
    // The steady clock a fresh process starts on: a test without a world of its own that runs
    // next must not find time standing still.
    Runtime::Instance().Reset();
}

void TestWorld::Reset()
{
    _clock = std::make_shared<VirtualFrameClock>();
    Runtime::Instance().Reset(_clock);
}

void TestWorld::Step(double dt)
{
    _clock->Advance(dt);
    Runtime::Instance().Tick();
}

void TestWorld::RunFrames(int count, double dt)
{
    for (int i = 0; i < count; ++i)
        Step(dt);
}

void TestWorld::RunFor(double seconds, double dt)
{
    double elapsed = 0.0;
    while (elapsed < seconds)
    {
        Step(dt);
        elapsed += dt;
    }
}

} // namespace engine
