/*
 * Keeps a size and a pivot and derives the rectangle's edges, corners and centre from them; the
 * owner's transform carries these into world space, and without an owner they stay local. Movement
 * is noticed by comparing the owner's transform version with the last one seen. A change of size
 * goes out through onSizeChanged instead and leaves HasChanged alone.
 */
#include "engine/ui/canvas/RectTransform.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

namespace engine::ui::canvas
{

// Listeners, the seen version and the forced flag are not copied, so a clone starts with their
// defaults.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), _size(other._size), _pivot(other._pivot)
{
}

void RectTransform::Awake()
{
    // A rectangle starts unchanged: what happened before it existed is nobody's news.
    if (Owner() != nullptr)
        _seenVersion = Owner()->WorldTransformVersion();
}

void RectTransform::SetSize(const Vector2& size)
{
    // Setting the same size raises nothing, so a listener that sets it again does not cause a
    // loop.
    if (size.x == _size.x && size.y == _size.y)
        return;
    _size = size;
    onSizeChanged.Raise();
}

void RectTransform::SetPivot(const Vector2& pivot)
{
    _pivot = pivot;
}

Rect RectTransform::LocalRect() const
{
    // Size 200 by 100 with pivot (0.5, 0) gives edges from -100 to 100 across and from 0 to 100
    // upwards.
    const float left = -_pivot.x * _size.x;
    const float bottom = -_pivot.y * _size.y;
    return {left, bottom, left + _size.x, bottom + _size.y};
}

std::array<Vector3, 4> RectTransform::LocalCorners() const
{
    const Rect r = LocalRect();
    return {Vector3{r.xMin, r.yMin, 0.0f}, Vector3{r.xMin, r.yMax, 0.0f}, Vector3{r.xMax, r.yMax, 0.0f},
            Vector3{r.xMax, r.yMin, 0.0f}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    std::array<Vector3, 4> corners = LocalCorners();
    if (Owner() != nullptr)
        for (Vector3& corner : corners)
            corner = Owner()->TransformPoint(corner);
    return corners;
}

bool RectTransform::ContainsWorldPoint(const Vector3& world) const
{
    if (Owner() == nullptr)
        return false;
    const Vector3 local = Owner()->InverseTransformPoint(world);
    // The local z is dropped, so a point in front of or behind the rectangle's plane still counts
    // as inside.
    return LocalRect().Contains({local.x, local.y});
}

Vector3 RectTransform::WorldCenter() const
{
    const Vector2 center = LocalRect().Center();
    const Vector3 local{center.x, center.y, 0.0f};
    return Owner() != nullptr ? Owner()->TransformPoint(local) : local;
}

bool RectTransform::HasChanged() const
{
    return _forcedChange || (Owner() != nullptr && Owner()->WorldTransformVersion() != _seenVersion);
}

void RectTransform::SetHasChanged(bool changed)
{
    // True holds the flag up until it is cleared. False also has to take the current version as
    // seen, or an earlier move would keep reporting a change.
    _forcedChange = changed;
    if (!changed && Owner() != nullptr)
        _seenVersion = Owner()->WorldTransformVersion();
}

void RectTransform::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    // Written directly, so onSizeChanged is not raised here.
    read.Vec2("size", _size);
    read.Vec2("pivot", _pivot);
}

RectTransform* RectOf(SceneObject* object)
{
    if (object == nullptr)
        return nullptr;
    if (auto* rect = object->GetComponent<RectTransform>())
        return rect;
    return object->AddComponent<RectTransform>();
}

} // namespace engine::ui::canvas
