/*
 * Provides 2D arithmetic on a plain pair of floats, with conversions to and from Point2 and
 * Vector3.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/platform/Point2.h"

#include <cmath>

namespace engine
{

// A point, offset or size in 2D (UI units for widgets, pixels for the screen).
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr explicit Vector2(const Point2& p) : x(p.x), y(p.y) {}
    // Drops z, so going to Vector2 and back through ToVector3 loses it; explicit makes callers
    // spell that out.
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no zero check: dividing by 0 gives infinities or NaN, unlike Vector3::InverseScale.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    // Compares exactly; use ApproxEquals for computed values.
    constexpr bool operator==(const Vector2&) const = default;

    constexpr Vector3 ToVector3(float z = 0.0f) const { return {x, y, z}; }
    constexpr Point2 ToPoint2() const { return {x, y}; }

    float Length() const { return std::sqrt(x * x + y * y); }
    // The tolerance applies per axis, not to the distance: with epsilon 1, (0, 0) and (1, 1) match
    // although they are about 1.41 apart.
    bool ApproxEquals(const Vector2& o, float epsilon = 1e-4f) const
    {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }
};

constexpr Vector2 operator*(float s, const Vector2& v)
{
    return v * s;
}

} // namespace engine
