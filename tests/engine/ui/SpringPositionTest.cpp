#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/SpringPosition.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{

using namespace engine;
using engine::ui::SpringPosition;

class SpringPositionTest : public EngineFixture
{
protected:
    SceneObject* icon = SceneObject::Create("Icon");
};

TEST_F(SpringPositionTest, TheObjectSlidesToItsTargetStopsThereAndSaysSoOnce)
{
    int finished = 0;
    SpringPosition* spring = SpringPosition::Begin(icon, {40, -20, 0}, 15.0f);
    ASSERT_NE(spring, nullptr);
    spring->onFinished = [&] { ++finished; };

    Step();
    const Vector3 early = icon->LocalPosition();
    EXPECT_GT(early.x, 0.0f);
    EXPECT_LT(early.x, 40.0f) << "a spring, not a jump";
    EXPECT_TRUE(spring->IsRunning());

    RunFor(2.0);
    EXPECT_EQ(icon->LocalPosition(), (Vector3{40, -20, 0}));
    EXPECT_FALSE(spring->IsRunning());
    EXPECT_EQ(finished, 1);
}

// A paused or slowed game does not hold a layout back, unless the spring asks for game time.
TEST_F(SpringPositionTest, ItRunsOnRealTimeUnlessToldToFollowTheGamesTimeScale)
{
    Time::SetTimeScale(0.0);
    SpringPosition::Begin(icon, {10, 0, 0}, 15.0f);
    RunFor(2.0);
    EXPECT_EQ(icon->LocalPosition(), (Vector3{10, 0, 0}));

    SpringPosition* scaled = SpringPosition::Begin(icon, {0, 0, 0}, 15.0f);
    scaled->ignoreTimeScale = false;
    RunFor(2.0);
    EXPECT_EQ(icon->LocalPosition(), (Vector3{10, 0, 0}));
    EXPECT_TRUE(scaled->IsRunning());
    Time::SetTimeScale(1.0);
}

// Moving a running spring's target (the grid shifting for its pivot) carries on from where the
// object is; Begin again on the same object reuses its spring and clears the old callback.
TEST_F(SpringPositionTest, ARetargetedSpringGoesOnFromWhereTheObjectIs)
{
    int oldCallback = 0;
    SpringPosition* spring = SpringPosition::Begin(icon, {100, 0, 0}, 15.0f);
    spring->onFinished = [&] { ++oldCallback; };
    RunFrames(3);
    const float reached = icon->LocalPosition().x;
    ASSERT_GT(reached, 0.0f);

    spring->SetTarget({reached - 50, 0, 0});
    Step();
    EXPECT_LT(icon->LocalPosition().x, reached);

    EXPECT_EQ(SpringPosition::Begin(icon, {0, 0, 0}, 15.0f), spring);
    RunFor(2.0);
    EXPECT_EQ(icon->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(oldCallback, 0);
    EXPECT_EQ(SpringPosition::Begin(nullptr, {0, 0, 0}, 15.0f), nullptr);
}

} // namespace
