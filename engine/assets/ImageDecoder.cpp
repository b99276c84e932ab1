#include "engine/assets/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace engine
{

namespace
{

using TextureResult = Result<Texture2D>;

bool SizeAllowed(size_t width, size_t height)
{
    return width > 0 && height > 0 && width <= ImageDecoder::kMaxSide && height <= ImageDecoder::kMaxSide &&
           width * height <= ImageDecoder::kMaxPixels;
}

std::string TooLarge(size_t width, size_t height)
{
    return "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is not allowed";
}

// libjpeg reports a fatal error by calling error_exit, which must not return; it jumps back to
// the setjmp in RunJpeg. Warnings about corrupt or missing data jump back too, so a damaged
// file fails instead of decoding into a grey-filled picture.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning; higher levels are trace output.
    if (level >= 0)
        return;
    // Stray bytes between markers are common in files from cameras and harmless.
    if (info->err->msg_code == JWRN_EXTRANEOUS_DATA)
        return;
    OnJpegError(info);
}

// Everything the jump must leave intact lives here, in the caller's frame, and is only reached
// through the reference: automatic variables of RunJpeg changed after setjmp would be
// indeterminate after the jump.
struct JpegJob
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    bool created = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

bool RunJpeg(JpegJob& job, const uint8_t* data, size_t size)
{
    job.info.err = jpeg_std_error(&job.error.base);
    job.error.base.error_exit = OnJpegError;
    job.error.base.emit_message = OnJpegMessage;
    job.error.message[0] = '\0';
    if (setjmp(job.error.jump) != 0)
        return false;

    jpeg_create_decompress(&job.info);
    job.created = true;
    jpeg_mem_src(&job.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&job.info, TRUE);
    if (!SizeAllowed(job.info.image_width, job.info.image_height))
    {
        std::snprintf(job.error.message, sizeof job.error.message, "%s",
                      TooLarge(job.info.image_width, job.info.image_height).c_str());
        return false;
    }
    job.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&job.info);
    job.width = static_cast<int>(job.info.output_width);
    job.height = static_cast<int>(job.info.output_height);
    const size_t stride = static_cast<size_t>(job.width) * 4;
    job.pixels.resize(stride * static_cast<size_t>(job.height));
    while (job.info.output_scanline < job.info.output_height)
    {
        JSAMPROW row = job.pixels.data() + stride * job.info.output_scanline;
        jpeg_read_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

} // namespace

ImageFormat ImageDecoder::Sniff(std::span<const uint8_t> bytes)
{
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
        return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

Result<Texture2D> ImageDecoder::Decode(std::span<const uint8_t> bytes, std::string name)
{
    switch (Sniff(bytes))
    {
    case ImageFormat::Png:
        return DecodePng(bytes, std::move(name));
    case ImageFormat::Jpeg:
        return DecodeJpeg(bytes, std::move(name));
    case ImageFormat::Unknown:
        break;
    }
    return Error("'" + name + "' is neither a PNG nor a JPEG picture");
}

Result<Texture2D> ImageDecoder::DecodePng(std::span<const uint8_t> bytes, std::string name)
{
    // libpng's simplified reader runs its own error recovery (setjmp inside libpng) and reports
    // failures in image.message, so no jump crosses this frame.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
    {
        std::string reason = image.message;
        png_image_free(&image);
        return Error("'" + name + "' is not a readable PNG: " + reason);
    }
    if (!SizeAllowed(image.width, image.height))
    {
        png_image_free(&image);
        return Error("'" + name + "': " + TooLarge(image.width, image.height));
    }
    image.format = PNG_FORMAT_RGBA;
    Texture2D texture;
    texture.name = std::move(name);
    texture.width = static_cast<int>(image.width);
    texture.height = static_cast<int>(image.height);
    texture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, texture.rgba.data(), 0, nullptr) == 0)
    {
        std::string reason = image.message;
        png_image_free(&image);
        return Error("'" + texture.name + "' is a damaged PNG: " + reason);
    }
    png_image_free(&image);
    return texture;
}

Result<Texture2D> ImageDecoder::DecodeJpeg(std::span<const uint8_t> bytes, std::string name)
{
    auto job = std::make_unique<JpegJob>();
    bool decoded = false;
    std::string reason;
    try
    {
        decoded = RunJpeg(*job, bytes.data(), bytes.size());
        if (!decoded)
            reason = job->error.message;
    }
    catch (const std::bad_alloc&)
    {
        reason = "out of memory";
    }
    if (job->created)
        jpeg_destroy_decompress(&job->info);
    if (!decoded)
        return Error("'" + name + "' is not a readable JPEG: " + reason);
    Texture2D texture;
    texture.name = std::move(name);
    texture.width = job->width;
    texture.height = job->height;
    texture.rgba = std::move(job->pixels);
    return texture;
}

} // namespace engine
