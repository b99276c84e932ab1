#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"

#include <cstdint>
#include <vector>

namespace engine::ui
{

// The area of an object that takes pointer events: a box in the object's local space, around
// `center`. Only enabled colliders on objects active in the hierarchy are hit. A collider that was
// given no size (neither "size" in its layout nor SetSize) lies on the rectangle of the widget on
// its object, and follows it as it changes size or pivot, so that a button takes a press anywhere
// it is drawn; without a widget it is 100 x 100. A widget with AutoResizeBoxCollider keeps even a
// sized box on its rectangle. Main thread only.
class UIBoxCollider : public Component
{
public:
    UIBoxCollider() = default;

    Vector2 Center() const { return _center; }
    void SetCenter(Vector2 center) { _center = center; }
    Vector2 Size() const { return _size; }
    // A size of its own: from now on the collider no longer follows its widget.
    void SetSize(Vector2 size)
    {
        _size = size;
        _sized = true;
    }
    // True while the collider lies on its widget's rectangle (no size of its own was given).
    bool FollowsWidget() const { return !_sized; }
    // Puts the box on a widget's rectangle, keeping whether it follows the widget (called by the
    // widget).
    void FitToWidget(const Rect& rect)
    {
        _center = rect.Center();
        _size = rect.Size();
    }
    Rect LocalRect() const { return Rect::FromCenterSize(_center, _size); }
    // The box through the object's world transform, as a bounding box in x and y.
    Rect WorldRect() const;
    // True when the world point (x, y) lies in the box. A point well outside the box's world
    // bounds is turned away without transforming it; the bounds are kept while the object's
    // transforms and the box stay the same.
    bool ContainsWorldPoint(Vector2 world) const;

    // Reads "center" and "size" ([x, y] each).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIBoxCollider>(*this); }

    // The enabled colliders on objects active in the hierarchy, in the order they were enabled.
    static std::vector<UIBoxCollider*> ActiveColliders();

    UIBoxCollider(const UIBoxCollider& other) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The world bounds, when the box maps onto the screen plane as a flat affine map (rotations
    // about z only, no zero scale on the way to the root), widened by a margin for rounding.
    // `usable` is false otherwise: every point is then tested exactly.
    struct KeptBounds
    {
        uint64_t transforms = 0;
        Vector2 center;
        Vector2 size;
        Rect bounds;
        bool usable = false;
        bool valid = false;
    };
    const KeptBounds& Bounds() const;

    Vector2 _center;
    Vector2 _size{100.0f, 100.0f};
    bool _sized = false;
    mutable KeptBounds _bounds;
};

} // namespace engine::ui
