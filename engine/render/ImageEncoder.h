#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Result.h"

#include <string>

namespace engine::render
{

// Writes a decoded picture (Texture2D: RGBA, rows top to bottom) as a file's bytes. A picture that
// is not valid (no pixels, or fewer bytes than its size says) fails with a reason and writes
// nothing. Any thread; no shared state.
class ImageEncoder
{
public:
    // PNG with its alpha (libpng).
    [[nodiscard]] static Result<std::string> EncodePng(const Texture2D& picture);
    // Baseline JPEG of the colours (libjpeg-turbo); alpha is dropped, so the picture should be
    // opaque. `quality` is clamped to 1..100.
    [[nodiscard]] static Result<std::string> EncodeJpeg(const Texture2D& picture, int quality = 90);
};

} // namespace engine::render
