/*
 * Encodes an RGBA picture as PNG or JPEG bytes in memory. Both encoders check the picture first,
 * then drive a C library that reports fatal errors by a callback that must not return. The
 * callback stores the message and jumps back to the setjmp in the encoder, which releases the
 * library's structs and returns an Error. The setjmp must therefore run before the library calls
 * that follow it, and the state the jump relies on lives outside the libraries.
 */
#include "engine/render/ImageEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace engine::render
{

namespace
{

Result<void> Check(const Texture2D& picture)
{
    // The encoders read width * height * 4 bytes without further checks, so a picture that fails
    // here must not reach them.
    if (!picture.IsValid())
        return Error("the picture " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                     " holds " + std::to_string(picture.rgba.size()) + " bytes, not a whole picture");
    return {};
}

// libpng reports a fatal error through a jump back to the setjmp in EncodePng.
struct PngState
{
    std::string out;
    std::string error;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the one given to png_set_write_fn. libpng calls this many times with small
    // pieces, and the string collects them in order.
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    state->out.append(reinterpret_cast<const char*>(data), length);
}

void PngFlush(png_structp) {}

[[noreturn]] void PngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    // The message is copied before the jump, because libpng may have built it in a buffer that is
    // gone afterwards.
    state->error = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

struct JpegErrors
{
    // Must stay the first member: libjpeg knows only the address of `base`, and JpegError casts it
    // back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

} // namespace

Result<std::string> ImageEncoder::EncodePng(const Texture2D& picture)
{
    if (Result<void> valid = Check(picture); !valid)
        return valid.GetError();
    PngState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngError, PngWarning);
    if (png == nullptr)
        return Error("libpng could not start");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return Error("libpng could not start");
    }
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    // libpng takes one pointer per row into the caller's pixels: at width 2, row 1 starts at byte
    // 8. The const_cast is needed for its signature; writing only reads the rows.
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return Error("the PNG could not be written: " + state.error);
    }
    png_set_write_fn(png, &state, PngWrite, PngFlush);
    // Screens are large flat areas: a fast level packs them nearly as well as the best.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(state.out);
}

Result<std::string> ImageEncoder::EncodeJpeg(const Texture2D& picture, int quality)
{
    if (Result<void> valid = Check(picture); !valid)
        return valid.GetError();
    // Everything the jump must leave intact is declared before the setjmp and not changed after it.
    jpeg_compress_struct info{};
    JpegErrors errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<unsigned char> row(static_cast<size_t>(picture.width) * 3);
    // The error manager must be in place before jpeg_create_compress, which can already report
    // errors through it. jpeg_std_error fills in the default handlers, of which error_exit is then
    // replaced, since the default one ends the process.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegError;
    if (setjmp(errors.jump))
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return Error(std::string("the JPEG could not be written: ") + errors.message);
    }
    jpeg_create_compress(&info);
    // With a null buffer libjpeg allocates the output itself with malloc; after a finished run the
    // bytes are copied out and released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults derives its settings from in_color_space, so the input format is set
    // before it and the quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. JPEG has no alpha, so each
    // row is repacked from four bytes a pixel to three.
    while (info.next_scanline < info.image_height)
    {
        const uint8_t* in = picture.rgba.data() + static_cast<size_t>(info.next_scanline) * picture.width * 4;
        for (int x = 0; x < picture.width; ++x)
        {
            row[static_cast<size_t>(x) * 3 + 0] = in[x * 4 + 0];
            row[static_cast<size_t>(x) * 3 + 1] = in[x * 4 + 1];
            row[static_cast<size_t>(x) * 3 + 2] = in[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

} // namespace engine::render
