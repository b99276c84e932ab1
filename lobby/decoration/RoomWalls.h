#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <vector>

namespace engine
{
class IRandom;
} // namespace engine

// Room coordinates of the avatar rooms: x to the right, y upward, in the local space of the
// avatars' common parent. The floor strip spans x -340 to 340 and y -280 to -250; avatars stand
// at y -260.
VH_ENUM(RoomWallState, int32_t, LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3)

// The four walls around the floor strip; a point on a wall is inside.
class RoomWallExtension
{
public:
    // Moves the strip's middle line (y -265) to 0 for the y tests.
    static constexpr int32_t PLUS_Y = 265;

    // The wall's vector, pointing out of the room.
    [[nodiscard]] static float vecterX(RoomWallState state);
    [[nodiscard]] static float vecterY(RoomWallState state);
    [[nodiscard]] static float positionX(RoomWallState state);
    [[nodiscard]] static float positionY(RoomWallState state);
    // True when the point lies beyond any wall.
    [[nodiscard]] static bool IsEnter(engine::Vector2 position);
    // The walls the point lies beyond, in the order LEFT, RIGHT, UP, DOWN.
    [[nodiscard]] static std::vector<RoomWallState> GetEnterWalls(engine::Vector2 position);
};

// The nine walking directions. The values of the diagonals do not follow from their parts; the
// vectors and the table order are what counts.
VH_ENUM(SDDirection, int32_t, NONE = 0, LEFT = -1, RIGHT = 1, UP = 10, DOWN = -10, UP_LEFT = -9,
        UP_RIGHT = 11, DOWN_LEFT = 9, DOWN_RIGHT = -11)

class DirectionExtension
{
public:
    struct DirectionData
    {
        SDDirection direction;
        engine::Vector2 vector;
        // About the vertical axis: 180 degrees faces left, the identity right.
        engine::Quaternion rotation;
    };
    // In table order: NONE, LEFT, RIGHT, UP, DOWN, UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT.
    [[nodiscard]] static const std::vector<DirectionData>& directions();

    [[nodiscard]] static float vecterX(SDDirection direction);
    [[nodiscard]] static float vecterY(SDDirection direction);
    [[nodiscard]] static engine::Quaternion rotation(SDDirection direction);

    // The next direction of an avatar that decides (see the avatar's behaviour): unless forced to
    // walk it may stop (NONE, by the config's IDLE_PERCENT); otherwise it changes both of its
    // components unless an entered wall decides one, and it turns away from every entered wall.
    [[nodiscard]] static SDDirection Opposite(SDDirection direction, const std::vector<RoomWallState>& walls,
                                              bool forceWalk);
    // The same with a given source of draws (tests, tools).
    [[nodiscard]] static SDDirection Opposite(SDDirection direction, const std::vector<RoomWallState>& walls,
                                              bool forceWalk, engine::IRandom& random, float idlePercent);
};
