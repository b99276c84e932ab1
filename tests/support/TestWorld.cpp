#include "support/TestWorld.h"

namespace engine
{

TestWorld::TestWorld() : _clock(std::make_shared<VirtualFrameClock>())
{
    Runtime::Instance().Reset(_clock);
}

TestWorld::~TestWorld()
{
    Runtime::Instance().Reset(std::make_shared<VirtualFrameClock>());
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
