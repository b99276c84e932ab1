#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"

#include <cstdint>
#include <vector>

namespace engine::ui
{

// The area of an object that takes pointer events: a box in the object's local space, around
// `center`. Only enabled colliders on objects active in the hierarchy are hit. A widget on the
// same object with AutoResizeBoxCollider keeps the box on its rectangle. Main thread only.
class UIBoxCollider : public Component
{
public:
    UIBoxCollider() = default;

    Vector2 Center() const { return _center; }
    void SetCenter(Vector2 center) { _center = center; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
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
    mutable KeptBounds _bounds;
};

} // namespace engine::ui
