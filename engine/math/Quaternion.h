#pragma once

#include "engine/math/Vector3.h"

#include <cmath>

namespace engine
{

// A rotation. Euler angles are in degrees and apply about z, then x, then y, so a rotation
// about z alone (the usual one for screens) round-trips exactly through EulerAngles.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }

    static Quaternion AngleAxis(float degrees, const Vector3& axis)
    {
        float length = axis.Length();
        if (length == 0.0f)
            return Identity();
        float half = degrees * kDegToRad * 0.5f;
        float s = std::sin(half) / length;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    static Quaternion Euler(const Vector3& degrees)
    {
        // Applied z first, then x, then y: q = qy * qx * qz.
        return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
               AngleAxis(degrees.z, {0, 0, 1});
    }

    // Angles in [0, 360) that Euler() turns back into this rotation.
    Vector3 EulerAngles() const
    {
        // Rotation matrix entries of q = qy * qx * qz.
        float m12 = 2.0f * (y * z - w * x);
        float sinX = std::fmax(-1.0f, std::fmin(1.0f, -m12));
        float ax, ay, az;
        if (std::fabs(sinX) < 0.99999f)
        {
            ax = std::asin(sinX);
            ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        }
        else
        {
            // Gimbal lock: fold the z turn into y.
            ax = std::asin(sinX);
            ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            az = 0.0f;
        }
        return {Wrap(ax * kRadToDeg), Wrap(ay * kRadToDeg), Wrap(az * kRadToDeg)};
    }

    constexpr Quaternion operator*(const Quaternion& o) const
    {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    Vector3 operator*(const Vector3& v) const
    {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    // The rotation a fraction t (clamped to [0, 1]) of the way from `from` to `to`, along the
    // shorter arc.
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t)
    {
        t = std::fmax(0.0f, std::fmin(1.0f, t));
        float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
        Quaternion end = to;
        if (dot < 0.0f)
        {
            dot = -dot;
            end = {-to.x, -to.y, -to.z, -to.w};
        }
        float a = 1.0f - t;
        float b = t;
        if (dot < 0.9995f)
        {
            float angle = std::acos(dot);
            float s = std::sin(angle);
            a = std::sin((1.0f - t) * angle) / s;
            b = std::sin(t * angle) / s;
        }
        Quaternion q{from.x * a + end.x * b, from.y * a + end.y * b, from.z * a + end.z * b,
                     from.w * a + end.w * b};
        float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        return length > 0.0f ? Quaternion{q.x / length, q.y / length, q.z / length, q.w / length} : from;
    }

    // The inverse of a unit quaternion.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    constexpr bool operator==(const Quaternion&) const = default;

    // Same rotation within epsilon (q and -q are the same rotation).
    bool ApproxEquals(const Quaternion& o, float epsilon = 1e-4f) const
    {
        float dot = x * o.x + y * o.y + z * o.z + w * o.w;
        return std::fabs(std::fabs(dot) - 1.0f) <= epsilon;
    }

private:
    static constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
    static constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

    static float Wrap(float degrees)
    {
        float wrapped = std::fmod(degrees, 360.0f);
        if (wrapped < 0.0f)
            wrapped += 360.0f;
        if (wrapped >= 359.9995f)
            wrapped = 0.0f;
        return wrapped;
    }
};

} // namespace engine
