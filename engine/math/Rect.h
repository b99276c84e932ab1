#pragma once

#include "engine/math/Vector2.h"

#include <algorithm>

namespace engine
{

// An axis-aligned rectangle by its edges (y grows upwards, as in the object tree). An empty
// rectangle has xMax <= xMin or yMax <= yMin.
struct Rect
{
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    static constexpr Rect FromCenterSize(Vector2 center, Vector2 size)
    {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, center.x + size.x * 0.5f,
                center.y + size.y * 0.5f};
    }
    static constexpr Rect FromMinSize(Vector2 min, Vector2 size)
    {
        return {min.x, min.y, min.x + size.x, min.y + size.y};
    }

    constexpr float Width() const { return xMax - xMin; }
    constexpr float Height() const { return yMax - yMin; }
    constexpr Vector2 Size() const { return {Width(), Height()}; }
    constexpr Vector2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    constexpr Vector2 Min() const { return {xMin, yMin}; }
    constexpr Vector2 Max() const { return {xMax, yMax}; }
    constexpr bool IsEmpty() const { return xMax <= xMin || yMax <= yMin; }

    // Edges count as inside, so a point on a shared edge hits both neighbours.
    constexpr bool Contains(Vector2 p) const
    {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    // True when the two share some area (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const
    {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    // The smallest rectangle holding both.
    constexpr Rect Union(const Rect& o) const
    {
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax),
                std::max(yMax, o.yMax)};
    }
    // The common part; empty (xMax <= xMin or yMax <= yMin) when they do not overlap.
    constexpr Rect Intersection(const Rect& o) const
    {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                std::min(yMax, o.yMax)};
    }
    constexpr Rect Offset(Vector2 d) const { return {xMin + d.x, yMin + d.y, xMax + d.x, yMax + d.y}; }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
