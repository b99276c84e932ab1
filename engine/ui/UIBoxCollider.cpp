#include "engine/ui/UIBoxCollider.h"

#include "engine/ui/PropertyReader.h"

#include <algorithm>

namespace engine::ui
{

Rect UIBoxCollider::WorldRect() const
{
    if (Owner() == nullptr)
        return LocalRect();
    const Rect local = LocalRect();
    const Vector3 corners[4] = {Owner()->TransformPoint({local.xMin, local.yMin, 0}),
                                Owner()->TransformPoint({local.xMin, local.yMax, 0}),
                                Owner()->TransformPoint({local.xMax, local.yMax, 0}),
                                Owner()->TransformPoint({local.xMax, local.yMin, 0})};
    Rect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector3& c : corners)
        box = box.Union({c.x, c.y, c.x, c.y});
    return box;
}

bool UIBoxCollider::ContainsWorldPoint(Vector2 world) const
{
    if (Owner() == nullptr)
        return false;
    // Test in local space so a rotated box is hit exactly, not by its bounding box.
    const Vector3 local = Owner()->InverseTransformPoint({world.x, world.y, Owner()->Position().z});
    return LocalRect().Contains({local.x, local.y});
}

void UIBoxCollider::ReadProperties(const nlohmann::json& properties)
{
    PropertyReader read(properties, "UIBoxCollider");
    read.Vec2("center", _center);
    read.Vec2("size", _size);
}

} // namespace engine::ui
