#include "engine/ui/UIBoxCollider.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/LiveList.h"

#include <algorithm>

namespace engine::ui
{

namespace
{
LiveList<UIBoxCollider>& Registry()
{
    static LiveList<UIBoxCollider> colliders;
    return colliders;
}
} // namespace

std::vector<UIBoxCollider*> UIBoxCollider::ActiveColliders()
{
    return Registry().Live();
}

void UIBoxCollider::OnEnable()
{
    Registry().Add(this);
}

void UIBoxCollider::OnDisable()
{
    Registry().Remove(this);
}

Rect UIBoxCollider::WorldRect() const
{
    if (Owner() == nullptr)
        return LocalRect();
    const Rect local = LocalRect();
    const Vector3 corners[4] = {Owner()->TransformPoint({local.xMin, local.yMin, 0}),
                                Owner()->TransformPoint({local.xMin, local.yMax, 0}),
                                Owner()->TransformPoint({local.xMax, local.yMax, 0}),
                                Owner()->TransformPoint({local.xMax, local.yMin, 0})};
    return Rect::Bounding(corners);
}

bool UIBoxCollider::ContainsWorldPoint(Vector2 world) const
{
    if (Owner() == nullptr)
        return false;
    // Test in local space so a rotated box is hit exactly, not by its bounding box.
    const Vector3 local = Owner()->InverseTransformPoint({world.x, world.y, Owner()->Position().z});
    return LocalRect().Contains({local.x, local.y});
}

void UIBoxCollider::ReadProperties(const engine::PropertyReader& read)
{
    read.Vec2("center", _center);
    read.Vec2("size", _size);
}

} // namespace engine::ui
