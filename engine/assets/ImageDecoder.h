#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine
{

enum class ImageFormat
{
    Unknown,
    Png,
    Jpeg,
};

// Decodes PNG and JPEG files into RGBA textures. Any thread; no shared state. Corrupt,
// truncated or oversized input gives a failed outcome with a reason, never a crash and never a
// partly decoded picture.
class ImageDecoder
{
public:
    // Larger pictures are refused before any pixel memory is taken.
    static constexpr int kMaxSide = 16384;
    static constexpr size_t kMaxPixels = size_t{64} * 1024 * 1024;

    // From the first bytes (the signature), not from a file name.
    static ImageFormat Sniff(std::span<const uint8_t> bytes);

    // Decodes by signature; `name` becomes the texture's name.
    static Result<Texture2D> Decode(std::span<const uint8_t> bytes, std::string name);
    static Result<Texture2D> DecodePng(std::span<const uint8_t> bytes, std::string name);
    static Result<Texture2D> DecodeJpeg(std::span<const uint8_t> bytes, std::string name);
};

} // namespace engine
