/*
 * Plays an arrow's swing on a stepped world and checks the path it takes. A test starts the motion
 * with Play, then Watch steps the world and records how far the arrow strays on both axes. The
 * turn, the two ends of the swing, the length of the first leg, stopping, hiding and a zero
 * duration are read from the arrow's local transform or the effect's own getters.
 */
#include "engine/runtime/SceneObject.h"
#include "match/hud/UpDownEffect.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

using Direction = UpDownEffect::Direction;

class UpDownEffectTest : public engine::EngineFixture
{
protected:
    engine::SceneObject* arrow = engine::SceneObject::Create("Arrow");
    UpDownEffect* effect = arrow->AddComponent<UpDownEffect>();

    struct Range
    {
        // The ends start inverted, so the first sample replaces both and no starting value leaks
        // into the result.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    };
    Range Watch(double seconds)
    {
        Range range;
        for (double t = 0; t < seconds; t += kFrame)
        {
            Step();
            const engine::Vector3 at = arrow->LocalPosition();
            EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
            range.minX = std::min(range.minX, at.x);
            range.maxX = std::max(range.maxX, at.x);
            range.minY = std::min(range.minY, at.y);
            range.maxY = std::max(range.maxY, at.y);
        }
        return range;
    }
};

struct Case
{
    Direction direction;
    float angle;
    bool horizontal;
};

// The arrow points its way and swings 5 units each side of its spot along the matching axis.
TEST_F(UpDownEffectTest, EachDirectionTurnsTheArrowAndSwingsItAlongItsAxis)
{
    // Angles are signed here but compared after adding 360 and wrapping: -90 becomes 270, -180
    // becomes 180, and 0 becomes 360, which wraps back to 0.
    const Case cases[] = {
        {Direction::NONE, 0.0f, false}, {Direction::UP, 0.0f, false},    {Direction::DOWN, -180.0f, false},
        {Direction::LEFT, -90.0f, true}, {Direction::RIGHT, 90.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.direction));
        effect->Play({0.0f, -150.0f}, c.direction);
        // Turns read back between 0 and 360 degrees.
        EXPECT_NEAR(arrow->LocalEulerAngles().z, std::fmod(c.angle + 360.0f, 360.0f), 1e-3f);
        const Range range = Watch(2.0);
        if (c.horizontal)
        {
            EXPECT_NEAR(range.minX, -5.0f, 1e-3f);
            EXPECT_NEAR(range.maxX, 5.0f, 1e-3f);
            EXPECT_FLOAT_EQ(range.minY, -150.0f);
            EXPECT_FLOAT_EQ(range.maxY, -150.0f);
        }
        else
        {
            EXPECT_NEAR(range.minY, -155.0f, 1e-3f);
            EXPECT_NEAR(range.maxY, -145.0f, 1e-3f);
            EXPECT_FLOAT_EQ(range.minX, 0.0f);
            EXPECT_FLOAT_EQ(range.maxX, 0.0f);
        }
    }
}

// The first leg goes to the far side (up), taking one leg's time; only then the swing down.
TEST_F(UpDownEffectTest, TheFirstLegReachesTheUpperSideAfterOneLegsTime)
{
    effect->Play({0.0f, 0.0f}, Direction::UP);
    // Stops short of the leg's end, so the arrow must still be below 5 and must never have dipped
    // under its origin.
    const Range first = Watch(0.45);
    EXPECT_GE(first.minY, 0.0f);
    EXPECT_LT(first.maxY, 5.0f);
    // Crosses the end of the leg. Just the maximum is checked, because the arrow may already be on
    // its way down.
    const Range rest = Watch(0.2);
    EXPECT_NEAR(rest.maxY, 5.0f, 1e-3f);
}

TEST_F(UpDownEffectTest, StopOrHidingEndsTheMotionWhereItIsAndPlayShowsItAgain)
{
    effect->Play({0.0f, 0.0f}, Direction::UP);
    Watch(0.3);
    effect->Stop();
    const float stoppedAt = arrow->LocalPosition().y;
    Watch(1.0);
    EXPECT_FLOAT_EQ(arrow->LocalPosition().y, stoppedAt);

    effect->Play({0.0f, 0.0f}, Direction::UP);
    Watch(0.2);
    arrow->SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());

    // Nothing reactivates the arrow by hand, so Play itself has to show it, and it also replaces
    // the old origin.
    effect->Play({10.0f, 20.0f}, Direction::LEFT);
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->OriginPos().x, 10.0f);
}

// A leg of no time jumps from side to side on each step instead of dividing by zero.
TEST_F(UpDownEffectTest, AZeroDurationJumpsBetweenTheSides)
{
    effect->duration = 0.0f;
    effect->Play({0.0f, 0.0f}, Direction::UP);
    const Range range = Watch(0.5);
    EXPECT_FLOAT_EQ(range.maxY, 5.0f);
    EXPECT_FLOAT_EQ(range.minY, -5.0f);
}

} // namespace
