/*
 * Holds the room's geometry and picks the next walking direction of an avatar. Two fixed tables,
 * one of walls and one of directions, answer the lookups; both are built on first use and only
 * read afterwards. A position goes through GetEnterWalls, and the resulting wall list goes into
 * Opposite, which draws a new vector, bends it away from those walls and looks up the direction
 * that has this vector. Nothing is remembered between calls, so the caller keeps the current
 * direction and passes it back in.
 */
#include "lobby/decoration/RoomWalls.h"

#include "core/QeLogger.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "lobby/decoration/SDCharacterConfig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{

struct Wall
{
    engine::Vector2 vector;
    engine::Vector2 position;
};

// The enum value is the row number, so the rows must stay in the order LEFT, RIGHT, UP, DOWN. A
// value outside 0 to 3 falls back to LEFT; a negative one becomes a huge size_t and takes the same
// way.
const Wall& WallOf(RoomWallState state)
{
    static const Wall walls[] = {
        {{-1, 0}, {-340, 0}}, // LEFT
        {{1, 0}, {340, 0}},   // RIGHT
        {{0, 1}, {0, -250}},  // UP
        {{0, -1}, {0, -280}}, // DOWN
    };
    const auto index = static_cast<size_t>(state);
    return walls[index < 4 ? index : 0];
}

bool Entered(RoomWallState state, engine::Vector2 position)
{
    const Wall& wall = WallOf(state);
    // A wall blocks along one axis, the one on which its position is not 0. The point has to be on
    // the wall's side of 0 and strictly farther out: for RIGHT, x 341 has entered, while 340 and
    // -341 have not.
    if (wall.position.x != 0.0f)
        return (position.x > 0.0f) == (wall.position.x > 0.0f) &&
               std::fabs(position.x) > std::fabs(wall.position.x);
    if (wall.position.y != 0.0f)
    {
        // Both y walls lie below 0, so their signs could not tell them apart. Shifted by 265 they
        // become 15 (UP) and -15 (DOWN): y -245 gives 20 and has entered UP, y -260 gives 5 and is
        // inside.
        const float y = position.y + static_cast<float>(RoomWallExtension::PLUS_Y);
        const float wallY = wall.position.y + static_cast<float>(RoomWallExtension::PLUS_Y);
        return (y > 0.0f) == (wallY > 0.0f) && std::fabs(y) > std::fabs(wallY);
    }
    return false;
}

// An unknown direction yields the first row, NONE, whose zero vector means no movement.
const DirectionExtension::DirectionData& DataOf(SDDirection direction)
{
    for (const DirectionExtension::DirectionData& data : DirectionExtension::directions())
    {
        if (data.direction == direction)
            return data;
    }
    return DirectionExtension::directions().front();
}

} // namespace

float RoomWallExtension::vecterX(RoomWallState state)
{
    return WallOf(state).vector.x;
}

float RoomWallExtension::vecterY(RoomWallState state)
{
    return WallOf(state).vector.y;
}

float RoomWallExtension::positionX(RoomWallState state)
{
    return WallOf(state).position.x;
}

float RoomWallExtension::positionY(RoomWallState state)
{
    return WallOf(state).position.y;
}

bool RoomWallExtension::IsEnter(engine::Vector2 position)
{
    return !GetEnterWalls(position).empty();
}

std::vector<RoomWallState> RoomWallExtension::GetEnterWalls(engine::Vector2 position)
{
    std::vector<RoomWallState> entered;
    for (RoomWallState state :
         {RoomWallState::LEFT, RoomWallState::RIGHT, RoomWallState::UP, RoomWallState::DOWN})
    {
        if (Entered(state, position))
            entered.push_back(state);
    }
    return entered;
}

const std::vector<DirectionExtension::DirectionData>& DirectionExtension::directions()
{
    static const engine::Quaternion left = engine::Quaternion::Euler({0.0f, 180.0f, 0.0f});
    static const engine::Quaternion right = engine::Quaternion::Identity();
    static const std::vector<DirectionData> table = {
        {SDDirection::NONE, {0, 0}, right},        {SDDirection::LEFT, {-1, 0}, left},
        {SDDirection::RIGHT, {1, 0}, right},       {SDDirection::UP, {0, 1}, right},
        {SDDirection::DOWN, {0, -1}, right},       {SDDirection::UP_LEFT, {-1, 1}, left},
        {SDDirection::UP_RIGHT, {1, 1}, right},    {SDDirection::DOWN_LEFT, {-1, -1}, left},
        {SDDirection::DOWN_RIGHT, {1, -1}, right},
    };
    return table;
}

float DirectionExtension::vecterX(SDDirection direction)
{
    return DataOf(direction).vector.x;
}

float DirectionExtension::vecterY(SDDirection direction)
{
    return DataOf(direction).vector.y;
}

engine::Quaternion DirectionExtension::rotation(SDDirection direction)
{
    return DataOf(direction).rotation;
}

SDDirection DirectionExtension::Opposite(SDDirection direction, const std::vector<RoomWallState>& walls,
                                         bool forceWalk)
{
    return Opposite(direction, walls, forceWalk, *engine::Services::Random(),
                    SDCharacterConfig::Current().IDLE_PERCENT);
}

SDDirection DirectionExtension::Opposite(SDDirection direction, const std::vector<RoomWallState>& walls,
                                         bool forceWalk, engine::IRandom& random, float idlePercent)
{
    // A forced walk skips this draw altogether, so the same random source gives a different
    // sequence with forceWalk on.
    if (!forceWalk && random.Value() < idlePercent)
        return SDDirection::NONE;
    std::vector<int> xs = {-1, 0, 1};
    std::vector<int> ys = {-1, 0, 1};
    std::erase(xs, static_cast<int>(vecterX(direction)));
    std::erase(ys, static_cast<int>(vecterY(direction)));
    const auto hasZero = [](const std::vector<int>& values)
    { return std::find(values.begin(), values.end(), 0) != values.end(); };
    // This is the case after a diagonal. UP_RIGHT leaves -1 and 0 on both axes, and drawing 0
    // twice would mean standing still, so one axis, picked at random, loses its 0. After a
    // straight direction or NONE at least one axis has no 0 left.
    if (xs.size() >= 2 && ys.size() >= 2 && hasZero(xs) && hasZero(ys))
    {
        if (random.Range(0, 2) == 1)
            std::erase(ys, 0);
        else
            std::erase(xs, 0);
    }
    // Range has to exclude its upper bound, as the result is used as an index.
    int a = xs[static_cast<size_t>(random.Range(0, static_cast<int>(xs.size())))];
    int b = ys[static_cast<size_t>(random.Range(0, static_cast<int>(ys.size())))];
    // Walls overrule the draw. Beyond RIGHT and UP together, a and b both become -1, which gives
    // DOWN_LEFT. An override is never 0, so it cannot bring back the zero vector.
    for (RoomWallState wall : walls)
    {
        if (RoomWallExtension::vecterX(wall) != 0.0f)
            a = wall == RoomWallState::RIGHT ? -1 : 1;
        if (RoomWallExtension::vecterY(wall) != 0.0f)
            b = wall == RoomWallState::UP ? -1 : 1;
    }
    for (const DirectionData& data : directions())
    {
        if (static_cast<int>(data.vector.x) == a && static_cast<int>(data.vector.y) == b)
            return data.direction;
    }
    // Cannot happen with the nine directions; a bug if it does.
    QeLogger::LogError("[DirectionExtension.Opposite] no direction ({0}, {1})", a, b);
    throw std::logic_error("no walking direction for the drawn vector");
}
