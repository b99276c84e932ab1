#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

// A decoded 2D picture: width × height pixels, 4 bytes (R, G, B, A) each, rows top to bottom.
struct Texture2D
{
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool IsValid() const
    {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    }
};

} // namespace engine
