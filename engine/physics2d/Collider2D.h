#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"

#include <memory>

namespace engine::physics2d
{

class Collider2D;

// Contacts of the trigger world, delivered to every enabled component of a collider's object
// that derives from this interface (next to Component), in component order. The trigger world
// calls them on the main thread, during the fixed step in which the overlap began, went on or
// ended, or inside an injection call. `other` is valid within the call only.
class ITriggerListener
{
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

// The shape the trigger world tests: an axis-aligned core rectangle (a box, or the segment of a
// capsule, which has no width) grown by a radius. Two shapes overlap when the distance between
// their cores is at most the sum of their radii, so touching shapes overlap.
struct TriggerShape
{
    Vector2 min;
    Vector2 max;
    float radius = 0.0f;

    [[nodiscard]] bool Overlaps(const TriggerShape& other) const;
};

// A 2D trigger on a scene object: an offset from the object's origin (mirrored with it when the
// object is turned about its vertical axis) and a size, both in the object's local units and
// scaled with it. Takes part in the trigger world while enabled on an active object. Rotations
// other than turning about the vertical axis are not taken into account.
class Collider2D : public Component
{
public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    // The shape in world units, as the next fixed step tests it.
    [[nodiscard]] virtual TriggerShape WorldShape() const = 0;

    // Reads "offset" and "size" ([x, y]).
    void ReadProperties(const PropertyReader& read) override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other) = default;
    void OnEnable() override;
    void OnDisable() override;

    // The world centre and the absolute world size of the collider.
    void WorldFrame(Vector2& centre, Vector2& size) const;

private:
    Vector2 _offset;
    Vector2 _size{1.0f, 1.0f};
};

class BoxCollider2D final : public Collider2D
{
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other) = default;
    [[nodiscard]] TriggerShape WorldShape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }
};

enum class CapsuleDirection2D
{
    Vertical = 0,
    Horizontal = 1,
};

// A rectangle with rounded ends along its direction: the ends are half circles of the size
// across it (a capsule shorter than it is wide is a circle of that width).
class CapsuleCollider2D final : public Collider2D
{
public:
    CapsuleCollider2D() = default;
    CapsuleCollider2D(const CapsuleCollider2D& other) = default;

    CapsuleDirection2D Direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction) { _direction = direction; }

    [[nodiscard]] TriggerShape WorldShape() const override;
    // Reads the base's keys and "direction" ("Vertical" | "Horizontal").
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CapsuleCollider2D>(*this); }

private:
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

} // namespace engine::physics2d
