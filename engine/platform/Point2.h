#pragma once

namespace engine
{

// A 2D point or offset in floats (screen pixels for input, unit space for random points).
struct Point2
{
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Point2&, const Point2&) = default;
};

} // namespace engine
