#include "engine/ui/UIBoxCollider.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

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
    // The widget may have been laid out before the collider was added.
    if (!_sized && Owner() != nullptr)
        if (const UIWidget* widget = Owner()->GetComponent<UIWidget>())
            FitToWidget(widget->LocalRect());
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

const UIBoxCollider::KeptBounds& UIBoxCollider::Bounds() const
{
    const uint64_t transforms = Owner()->WorldTransformVersion();
    if (_bounds.valid && _bounds.transforms == transforms && _bounds.center == _center && _bounds.size == _size)
        return _bounds;
    _bounds.valid = true;
    _bounds.transforms = transforms;
    _bounds.center = _center;
    _bounds.size = _size;
    // Only when x and y of the world map onto local x and y alone (no tilt out of the plane) is
    // a hit inside the box's world bounding box; a zero scale maps every point onto the box.
    bool flat = true;
    for (const SceneObject* at = Owner(); at != nullptr && flat; at = at->Parent())
    {
        const Quaternion& q = at->LocalRotation();
        const Vector3& s = at->LocalScale();
        const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        flat = q.x == 0.0f && q.y == 0.0f && std::fabs(norm - 1.0f) < 1e-4f && s.x != 0.0f && s.y != 0.0f &&
               s.z != 0.0f && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
    }
    const Rect rect = WorldRect();
    _bounds.usable = flat && std::isfinite(rect.xMin) && std::isfinite(rect.xMax) && std::isfinite(rect.yMin) &&
                     std::isfinite(rect.yMax);
    if (_bounds.usable)
    {
        // Far more than the rounding of the exact test, far less than anything on a screen.
        const float margin = 1e-3f * (rect.Width() + rect.Height()) +
                             1e-5f * (1.0f + std::fabs(rect.xMin) + std::fabs(rect.yMin));
        _bounds.bounds = Rect{rect.xMin - margin, rect.yMin - margin, rect.xMax + margin, rect.yMax + margin};
    }
    return _bounds;
}

bool UIBoxCollider::ContainsWorldPoint(Vector2 world) const
{
    if (Owner() == nullptr)
        return false;
    if (const KeptBounds& kept = Bounds(); kept.usable && !kept.bounds.Contains(world))
        return false;
    // Test in local space so a rotated box is hit exactly, not by its bounding box.
    const Vector3 local = Owner()->InverseTransformPoint({world.x, world.y, Owner()->Position().z});
    return LocalRect().Contains({local.x, local.y});
}

void UIBoxCollider::ReadProperties(const engine::PropertyReader& read)
{
    read.Vec2("center", _center);
    if (read.Vec2("size", _size))
        _sized = true;
}

} // namespace engine::ui
