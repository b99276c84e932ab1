#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventList.h"

#include <array>
#include <cstdint>

namespace engine::ui::canvas
{

// The rectangle of a canvas element: a size in local units and a pivot (0..1 on each axis, the
// point of the rectangle that sits at the object's position). The object's own transform places
// it; the rectangle only says how far it reaches around that point. Main thread only.
class RectTransform final : public Component
{
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    const Vector2& Size() const { return _size; }
    // A change of size raises onSizeChanged (after the new size is stored).
    void SetSize(const Vector2& size);
    const Vector2& Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot);

    // The rectangle in the object's local space: from -pivot × size to (1 - pivot) × size.
    Rect LocalRect() const;
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;
    // Whether the world point, brought into the local space, lies in the rectangle (edges count).
    bool ContainsWorldPoint(const Vector3& world) const;
    // The world position of the rectangle's centre.
    Vector3 WorldCenter() const;

    // Set by any change of the world transform (this object's or an ancestor's) since it was last
    // cleared, or by SetHasChanged(true). Readers clear it once they have acted on it.
    bool HasChanged() const;
    void SetHasChanged(bool changed);

    // Raised when SetSize changes the size. Listeners may read the new size.
    EventList<> onSizeChanged;

    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

protected:
    void Awake() override;

private:
    Vector2 _size{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
    uint64_t _seenVersion = 0;
    bool _forcedChange = false;
};

// The rectangle of the object: its RectTransform, added with the defaults when missing. Null only
// for a null object.
RectTransform* RectOf(SceneObject* object);

} // namespace engine::ui::canvas
