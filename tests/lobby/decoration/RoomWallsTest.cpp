// The floor strip's walls and the choice of the next walking direction.
#include "lobby/decoration/RoomWalls.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace
{

using D = SDDirection;
using W = RoomWallState;

TEST(RoomWallsTest, PointsOnAWallAreInsideAndBeyondItAreEntered)
{
    struct Case
    {
        engine::Vector2 at;
        bool entered;
    };
    // The limits themselves count as inside: x may run from -340 to 340 and y from -280 to -250.
    // Each limit is tried on the line and just beyond it.
    const std::vector<Case> cases = {
        {{340, -260}, false}, {{340.5f, -260}, true}, {{-340, -260}, false}, {{-340.5f, -260}, true},
        {{0, -250}, false},   {{0, -249}, true},      {{0, -280}, false},    {{0, -281}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomWallExtension::IsEnter(c.at), c.entered) << c.at.x << ", " << c.at.y;
    // Compared as vectors, so the order counts: the side wall comes before the upper or lower one.
    // Here -400 is left of -340 and -300 is below -280.
    EXPECT_EQ(RoomWallExtension::GetEnterWalls({-400, -300}), (std::vector<W>{W::LEFT, W::DOWN}));
    EXPECT_EQ(RoomWallExtension::GetEnterWalls({400, -200}), (std::vector<W>{W::RIGHT, W::UP}));
    EXPECT_TRUE(RoomWallExtension::GetEnterWalls({0, -265}).empty());
}

// Every direction Opposite gives over many seeds.
std::set<D> Outcomes(D from, const std::vector<W>& walls, bool forceWalk, float idlePercent = 0.1f)
{
    std::set<D> seen;
    for (uint64_t seed = 1; seed <= 400; ++seed)
    {
        // A new generator for each seed makes every run give the same set. Comparing whole sets
        // catches a direction that should not occur as well as one that never does.
        engine::SeededRandom random(seed);
        seen.insert(DirectionExtension::Opposite(from, walls, forceWalk, random, idlePercent));
    }
    return seen;
}

TEST(RoomWallsTest, TheNextDirectionChangesBothComponentsUnlessAWallDecides)
{
    struct Case
    {
        D from;
        std::set<D> possible;
    };
    // From RIGHT (1, 0), x may become -1 or 0 and y 1 or -1, which makes four directions. From
    // UP_RIGHT (1, 1) both may become -1 or 0, but (0, 0) would be standing still and a forced
    // walk excludes it, so three remain.
    const std::vector<Case> cases = {
        {D::RIGHT, {D::UP_LEFT, D::DOWN_LEFT, D::UP, D::DOWN}},
        {D::NONE, {D::UP_LEFT, D::UP_RIGHT, D::DOWN_LEFT, D::DOWN_RIGHT}},
        {D::UP_RIGHT, {D::DOWN_LEFT, D::LEFT, D::DOWN}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcomes(c.from, {}, true), c.possible) << engine::Enum<D>::Name(c.from);

    // Whatever the walk, the corner beyond the right and the top walls sends it down to the left.
    for (const auto& [direction, vector, rotation] : DirectionExtension::directions())
        EXPECT_EQ(Outcomes(direction, {W::RIGHT, W::UP}, true), std::set<D>{D::DOWN_LEFT});
}

TEST(RoomWallsTest, AFreeDecisionStopsByTheIdleChanceAndAForcedOneNeverDoes)
{
    // A chance of 1 makes every free decision a stop, whatever the seed; the next line shows that
    // forcing the walk overrides even that.
    EXPECT_EQ(Outcomes(D::LEFT, {}, false, 1.0f), std::set<D>{D::NONE});
    EXPECT_FALSE(Outcomes(D::LEFT, {}, true, 1.0f).contains(D::NONE));
    // With the default one in ten, both happen; a walk off the right wall only ever turns left.
    const std::set<D> atTheWall = Outcomes(D::RIGHT, {W::RIGHT}, false);
    EXPECT_TRUE(atTheWall.contains(D::NONE));
    for (D direction : atTheWall)
        EXPECT_TRUE(direction == D::NONE || DirectionExtension::vecterX(direction) < 0)
            << engine::Enum<D>::Name(direction);
}

TEST(RoomWallsTest, LeftFacingDirectionsTurnHalfwayAboutTheVerticalAxis)
{
    const engine::Quaternion left = engine::Quaternion::Euler({0, 180, 0});
    for (D direction : {D::LEFT, D::UP_LEFT, D::DOWN_LEFT})
        EXPECT_EQ(DirectionExtension::rotation(direction), left);
    // UP and DOWN have no sideways part and keep the unturned pose, as does NONE.
    for (D direction : {D::NONE, D::RIGHT, D::UP, D::DOWN, D::UP_RIGHT, D::DOWN_RIGHT})
        EXPECT_EQ(DirectionExtension::rotation(direction), engine::Quaternion::Identity());
    // The parts of a diagonal are full steps of 1 and -1, not scaled to length 1.
    EXPECT_EQ(DirectionExtension::vecterX(D::DOWN_RIGHT), 1.0f);
    EXPECT_EQ(DirectionExtension::vecterY(D::DOWN_RIGHT), -1.0f);
}

} // namespace
