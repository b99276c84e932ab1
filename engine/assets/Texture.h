#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

// How a picture is sampled at coordinates outside 0..1: tiled over and over, or its edge pixels
// stretched outwards.
enum class TextureWrapMode : uint8_t
{
    Repeat,
    Clamp,
};

// A decoded 2D picture: width × height pixels, 4 bytes (R, G, B, A) each, rows top to bottom.
struct Texture2D
{
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // A setting of the shared picture, not part of its pixels: whoever holds the picture, even
    // read-only, may change it, and every widget drawing the picture samples it so from then on
    // (as a GPU texture's sampler state). Main thread only.
    mutable TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    bool IsValid() const
    {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    }
};

} // namespace engine
