/*
 * Gives the trigger world its shapes: each collider turns its local offset and size into a core
 * rectangle and a radius in world units. Enabling and disabling a collider adds it to and removes
 * it from the TriggerWorld. WorldShape computes the shape anew on each call through WorldFrame, so
 * a moved object or a changed size needs no notice.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/math/Vector3.h"
#include "engine/physics2d/TriggerWorld.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::physics2d
{

bool TriggerShape::Overlaps(const TriggerShape& other) const
{
    // The cores are axis-aligned rectangles: their distance is the gap along each axis.
    const float dx = std::max({0.0f, min.x - other.max.x, other.min.x - max.x});
    const float dy = std::max({0.0f, min.y - other.max.y, other.min.y - max.y});
    const float reach = radius + other.radius;
    // Comparing squares saves the root. Gaps of 3 and 4 with radii adding up to 5 give 25 <= 25,
    // an overlap; two boxes have a reach of 0 and must touch or intersect.
    return dx * dx + dy * dy <= reach * reach;
}

void Collider2D::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    (void)read.Vec2("offset", _offset);
    (void)read.Vec2("size", _size);
}

void Collider2D::OnEnable()
{
    TriggerWorld::Instance().Add(*this);
}

void Collider2D::OnDisable()
{
    TriggerWorld::Instance().Remove(*this);
}

void Collider2D::WorldFrame(Vector2& centre, Vector2& size) const
{
    const SceneObject* object = Owner();
    if (object == nullptr)
    {
        centre = _offset;
        size = _size;
        return;
    }
    const Vector3 world = object->TransformPoint(Vector3(_offset.x, _offset.y, 0.0f));
    const Vector3 scale = object->LossyScale();
    centre = Vector2(world.x, world.y);
    // A mirrored object has a negative scale; the absolute value keeps min below max in the shapes
    // built from this size.
    size = Vector2(std::fabs(_size.x * scale.x), std::fabs(_size.y * scale.y));
}

TriggerShape BoxCollider2D::WorldShape() const
{
    Vector2 centre;
    Vector2 size;
    WorldFrame(centre, size);
    const Vector2 half = size * 0.5f;
    return TriggerShape{centre - half, centre + half, 0.0f};
}

TriggerShape CapsuleCollider2D::WorldShape() const
{
    Vector2 centre;
    Vector2 size;
    WorldFrame(centre, size);
    const bool vertical = _direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? size.x : size.y;
    const float along = vertical ? size.y : size.x;
    const float radius = across * 0.5f;
    // The radius is taken off each end because the rounding adds it back. A vertical 1 by 3
    // capsule gets radius 0.5 and half 1, so it spans 3 again; at 2 by 1, half is held at 0 and a
    // circle of radius 1 remains.
    const float half = std::max(0.0f, along * 0.5f - radius);
    const Vector2 reach = vertical ? Vector2(0.0f, half) : Vector2(half, 0.0f);
    return TriggerShape{centre - reach, centre + reach, radius};
}

void CapsuleCollider2D::ReadProperties(const PropertyReader& read)
{
    Collider2D::ReadProperties(read);
    std::string direction;
    // Any text other than "Horizontal" means vertical; when no string is read, the direction stays
    // as it was.
    if (read.String("direction", direction))
        _direction =
            direction == "Horizontal" ? CapsuleDirection2D::Horizontal : CapsuleDirection2D::Vertical;
}

} // namespace engine::physics2d
