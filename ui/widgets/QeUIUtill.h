#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace engine
{
class SceneObject;
}

VH_ENUM(QeE_InitializeType, int32_t, ZeroPositionStays = 0, WorldPositionStays = 1, LocalPositionStays = 2)

// Parenting of UI objects with a chosen transform policy.
class QeUIUtill
{
public:
    // ZeroPositionStays: parented keeping its world placement, then reset to the parent's origin
    // with scale 1; WorldPositionStays: keeping its world placement; LocalPositionStays: keeping
    // its local position, rotation and scale.
    static void SetParent(engine::SceneObject* go, engine::SceneObject* parent,
                          QeE_InitializeType InitializeType);
    // Local scale 1, no local rotation, local position 0 (nothing for null).
    static void InitializeTransform(engine::SceneObject* go);
};
