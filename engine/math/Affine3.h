#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine
{

// A linear map and an offset in 3D: Apply(p) = m * p + t, m given by its rows. Kept in double
// precision: a map composed of a tree's transforms and applied to a point rounds once, to the
// float nearest the exact result, so whole-unit places through a scaled root still come out
// whole. A map without rotation anywhere in it (`diagonal`) applies axis by axis, so a
// coordinate never mixes into another one (not even an infinity or a NaN).
struct Affine3
{
    double m[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    double t[3] = {0.0, 0.0, 0.0};
    bool diagonal = true;

    Vector3 Apply(const Vector3& p) const
    {
        const double x = p.x;
        const double y = p.y;
        const double z = p.z;
        if (diagonal)
            return {static_cast<float>(m[0][0] * x + t[0]), static_cast<float>(m[1][1] * y + t[1]),
                    static_cast<float>(m[2][2] * z + t[2])};
        return {static_cast<float>(m[0][0] * x + m[0][1] * y + m[0][2] * z + t[0]),
                static_cast<float>(m[1][0] * x + m[1][1] * y + m[1][2] * z + t[1]),
                static_cast<float>(m[2][0] * x + m[2][1] * y + m[2][2] * z + t[2])};
    }

    // The offset, as a point: where the map takes the origin.
    Vector3 Offset() const
    {
        return {static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2])};
    }

    // This map after `inner`: (this ∘ inner)(p) = this(inner(p)).
    Affine3 After(const Affine3& inner) const
    {
        Affine3 out;
        out.diagonal = diagonal && inner.diagonal;
        if (out.diagonal)
        {
            for (int i = 0; i < 3; ++i)
            {
                out.m[i][i] = m[i][i] * inner.m[i][i];
                out.t[i] = m[i][i] * inner.t[i] + t[i];
            }
            return out;
        }
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
                out.m[i][j] = m[i][0] * inner.m[0][j] + m[i][1] * inner.m[1][j] + m[i][2] * inner.m[2][j];
            out.t[i] = m[i][0] * inner.t[0] + m[i][1] * inner.t[1] + m[i][2] * inner.t[2] + t[i];
        }
        return out;
    }

    // The map of an object's local values into its parent's space: scale, then rotate, then
    // move. The columns are the rotation operator applied to the scaled axes, so a rotation that
    // is not of unit length maps as the operator does.
    static Affine3 FromLocal(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
    {
        Affine3 out;
        out.t[0] = position.x;
        out.t[1] = position.y;
        out.t[2] = position.z;
        if (rotation == Quaternion::Identity())
        {
            out.m[0][0] = scale.x;
            out.m[1][1] = scale.y;
            out.m[2][2] = scale.z;
            return out;
        }
        out.diagonal = false;
        const Vector3 columns[3] = {rotation * Vector3{scale.x, 0.0f, 0.0f}, rotation * Vector3{0.0f, scale.y, 0.0f},
                                    rotation * Vector3{0.0f, 0.0f, scale.z}};
        for (int j = 0; j < 3; ++j)
        {
            out.m[0][j] = columns[j].x;
            out.m[1][j] = columns[j].y;
            out.m[2][j] = columns[j].z;
        }
        return out;
    }

    // The map back from the parent's space into the object's: move back, rotate back with the
    // inverse rotation, divide by the scale (an axis of scale 0 maps to 0).
    static Affine3 FromLocalInverse(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
    {
        Affine3 out;
        const double inverse[3] = {scale.x != 0.0f ? 1.0 / scale.x : 0.0, scale.y != 0.0f ? 1.0 / scale.y : 0.0,
                                   scale.z != 0.0f ? 1.0 / scale.z : 0.0};
        if (rotation == Quaternion::Identity())
        {
            for (int i = 0; i < 3; ++i)
                out.m[i][i] = inverse[i];
            out.t[0] = -static_cast<double>(position.x) * inverse[0];
            out.t[1] = -static_cast<double>(position.y) * inverse[1];
            out.t[2] = -static_cast<double>(position.z) * inverse[2];
            return out;
        }
        out.diagonal = false;
        const Quaternion back = rotation.Inverse();
        const Vector3 columns[3] = {back * Vector3{1.0f, 0.0f, 0.0f}, back * Vector3{0.0f, 1.0f, 0.0f},
                                    back * Vector3{0.0f, 0.0f, 1.0f}};
        // Row i of the rotation back, divided by the scale of axis i.
        for (int j = 0; j < 3; ++j)
        {
            out.m[0][j] = columns[j].x * inverse[0];
            out.m[1][j] = columns[j].y * inverse[1];
            out.m[2][j] = columns[j].z * inverse[2];
        }
        for (int i = 0; i < 3; ++i)
            out.t[i] = -(out.m[i][0] * position.x + out.m[i][1] * position.y + out.m[i][2] * position.z);
        return out;
    }
};

} // namespace engine
