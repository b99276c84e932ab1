#pragma once

#include "engine/text/ColorText.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// A colour with float channels, usually 0..1; alpha 1 is opaque. Widgets tint with it and
// tweens interpolate it.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    static constexpr Color FromRgba32(Rgba32 c)
    {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    // Channels clamped to 0..1 and rounded to the nearest byte.
    Rgba32 ToRgba32() const
    {
        auto byte = [](float v)
        { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {byte(r), byte(g), byte(b), byte(a)};
    }

    // Straight interpolation of every channel; t is clamped to 0..1.
    static constexpr Color Lerp(const Color& from, const Color& to, float t)
    {
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    bool ApproxEquals(const Color& o, float epsilon = 1e-3f) const
    {
        return std::fabs(r - o.r) <= epsilon && std::fabs(g - o.g) <= epsilon &&
               std::fabs(b - o.b) <= epsilon && std::fabs(a - o.a) <= epsilon;
    }
};

} // namespace engine
