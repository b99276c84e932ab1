#pragma once

// Reading the front end's `shot` pictures in the roads: the picture of a file, its pixels by the
// picture's own coordinates (x to the right and y down from its top-left corner, one pixel per UI
// unit at the UI root's 1280 x 720).

#include "engine/assets/ImageDecoder.h"
#include "engine/assets/Texture.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace shot_pixels
{

struct Rgb
{
    int r = 0, g = 0, b = 0;
    int Brightest() const { return std::max({r, g, b}); }
};

inline engine::Texture2D Decoded(const std::string& path)
{
    const engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(path);
    EXPECT_TRUE(bytes) << path;
    if (!bytes)
        return {};
    engine::Result<engine::Texture2D> picture = engine::ImageDecoder::Decode(bytes.Value(), path);
    EXPECT_TRUE(picture) << path << ": " << (picture ? "" : picture.ErrorMessage());
    return picture ? picture.ReleaseValue() : engine::Texture2D{};
}

inline Rgb At(const engine::Texture2D& picture, int x, int y)
{
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
    {
        ADD_FAILURE() << "the point " << x << "," << y << " lies outside the picture";
        return {};
    }
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// The brightest channel of any pixel in the box (inclusive edges), on a grid of `step`.
inline int BrightestIn(const engine::Texture2D& picture, int x0, int y0, int x1, int y1, int step = 1)
{
    int brightest = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, picture.height - 1); y += step)
        for (int x = std::max(x0, 0); x <= std::min(x1, picture.width - 1); x += step)
            brightest = std::max(brightest, At(picture, x, y).Brightest());
    return brightest;
}

// How many pixels of the box are a marked box's magenta (the renderer's sign of a picture it could
// not draw).
inline size_t MagentaIn(const engine::Texture2D& picture, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
    if (x1 < 0)
        x1 = picture.width - 1;
    if (y1 < 0)
        y1 = picture.height - 1;
    size_t count = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, picture.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, picture.width - 1); ++x)
        {
            const Rgb c = At(picture, x, y);
            count += c.r > 200 && c.b > 200 && c.g < 60 ? 1 : 0;
        }
    return count;
}

// A light horizontal strip of the picture (a filled bar): its left end and length, at the middle
// row of its band.
struct Strip
{
    int y = 0;
    int x0 = 0;
    int length = 0;
};

// The light grey strips at least `minLength` long, one per band of rows (top to bottom): the
// filled parts of the bars on the screen. Text makes no strip that long.
inline std::vector<Strip> LightStrips(const engine::Texture2D& picture, int minLength = 40)
{
    const auto light = [&](int x, int y)
    {
        const Rgb c = At(picture, x, y);
        return std::min({c.r, c.g, c.b}) >= 190 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 24;
    };
    std::vector<Strip> strips;
    int bandEnd = -10;
    for (int y = 0; y < picture.height; ++y)
    {
        Strip longest;
        for (int x = 0; x < picture.width;)
        {
            if (!light(x, y))
            {
                ++x;
                continue;
            }
            int end = x;
            while (end < picture.width && light(end, y))
                ++end;
            if (end - x > longest.length)
                longest = Strip{y, x, end - x};
            x = end;
        }
        if (longest.length < minLength)
            continue;
        if (y == bandEnd + 1 && !strips.empty())
        {
            // The same band: keep its longest row.
            if (longest.length > strips.back().length)
                strips.back() = Strip{strips.back().y, longest.x0, longest.length};
        }
        else
            strips.push_back(longest);
        bandEnd = y;
    }
    return strips;
}

} // namespace shot_pixels
