/*
 * Encodes small pictures in memory with libpng and libjpeg and feeds them to ImageDecoder, whole,
 * cut short, damaged or with a forged header. Good pictures must come back as RGBA rows of the
 * stated size; bad ones must give an error that says what went wrong. The forged and damaged cases
 * count on byte positions fixed by the PNG and JPEG formats, so changing an encoder here can move
 * what they hit.
 */
#include "engine/assets/ImageDecoder.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace engine
{
namespace
{

// Expects width * height * 4 bytes in rgba, rows packed without gaps (a row stride of 0 means that
// to libpng). It runs the encoder twice, first for the size and then for the data, and trims the
// vector to what was written.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr), 0);
    std::vector<uint8_t> out(size);
    EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr), 0)
        << image.message;
    out.resize(size);
    return out;
}

// Encodes one flat colour, so neighbouring pixels do not bleed into each other and a decoded value
// can be compared with the input within a small tolerance.
std::vector<uint8_t> EncodeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error handler has to be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Must follow the input colour space, from which it picks its settings, and precede the
    // quality call, whose tables it would overwrite. The baseline defaults give a frame header
    // marked FFC0, which the size-patching test searches for.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x)
    {
        row[static_cast<size_t>(x) * 3] = r;
        row[static_cast<size_t>(x) * 3 + 1] = g;
        row[static_cast<size_t>(x) * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height)
    {
        // The same row is handed over for the full height; jpeg_write_scanlines advances
        // next_scanline, which ends the loop.
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress. jpeg_mem_dest allocated the
    // memory with malloc and the library does not release it, so it is copied and then freed by
    // hand.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// A 3x2 picture with distinct colours and alpha in every pixel.
std::vector<uint8_t> SamplePixels()
{
    // The fourth pixel (10, 20, 30 with alpha 40) would show a decoder that multiplies colour by
    // alpha: its 10 would come back as about 2.
    return {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 200, 150, 100, 255, 1, 2, 3, 4};
}

TEST(ImageDecoderTest, PngDecodesToTheExactPixels)
{
    auto png = EncodePng(3, 2, SamplePixels());
    EXPECT_EQ(ImageDecoder::Sniff(png), ImageFormat::Png);
    auto texture = ImageDecoder::Decode(png, "Sample.png");
    ASSERT_TRUE(texture.HasValue()) << texture.ErrorMessage();
    EXPECT_EQ(texture.Value().name, "Sample.png");
    EXPECT_EQ(texture.Value().width, 3);
    EXPECT_EQ(texture.Value().height, 2);
    EXPECT_TRUE(texture.Value().IsValid());
    EXPECT_EQ(texture.Value().rgba, SamplePixels());
}

TEST(ImageDecoderTest, JpegDecodesToOpaqueRgba)
{
    auto jpeg = EncodeJpeg(16, 8, 200, 40, 90);
    EXPECT_EQ(ImageDecoder::Sniff(jpeg), ImageFormat::Jpeg);
    auto texture = ImageDecoder::Decode(jpeg, "Notice.jpg");
    ASSERT_TRUE(texture.HasValue()) << texture.ErrorMessage();
    ASSERT_EQ(texture.Value().width, 16);
    ASSERT_EQ(texture.Value().height, 8);
    ASSERT_TRUE(texture.Value().IsValid());
    const auto& rgba = texture.Value().rgba;
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        // JPEG is lossy and goes through another colour space, hence the margin of 6. Alpha is not
        // stored in the file but filled in, so it must be exactly 255.
        EXPECT_NEAR(rgba[i], 200, 6);
        EXPECT_NEAR(rgba[i + 1], 40, 6);
        EXPECT_NEAR(rgba[i + 2], 90, 6);
        EXPECT_EQ(rgba[i + 3], 255);
    }
}

TEST(ImageDecoderTest, TruncatedPicturesFailWithAReason)
{
    auto png = EncodePng(3, 2, SamplePixels());
    auto jpeg = EncodeJpeg(32, 32, 10, 200, 10);
    // The PNG cuts fall after the signature (8), within the header chunk (20), right after that
    // chunk (33), halfway, and 13 bytes before the end. That last cut removes the 12-byte end
    // chunk and one byte of the checksum before it.
    for (size_t keep : {size_t{8}, size_t{20}, size_t{33}, png.size() / 2, png.size() - 13})
    {
        std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(keep));
        auto texture = ImageDecoder::Decode(cut, "cut.png");
        EXPECT_FALSE(texture.HasValue()) << "PNG kept " << keep << " bytes";
        EXPECT_NE(texture.ErrorMessage().find("cut.png"), std::string::npos) << texture.ErrorMessage();
    }
    // Three bytes are little more than the start marker, while the last cut takes away the end
    // marker and some bytes before it. A decoder that fills in missing rows and only warns would
    // fail here.
    for (size_t keep : {size_t{3}, size_t{20}, jpeg.size() / 3, jpeg.size() - 10})
    {
        std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<long>(keep));
        auto texture = ImageDecoder::Decode(cut, "cut.jpg");
        EXPECT_FALSE(texture.HasValue()) << "JPEG kept " << keep << " bytes";
        EXPECT_NE(texture.ErrorMessage().find("JPEG"), std::string::npos) << texture.ErrorMessage();
    }
}

TEST(ImageDecoderTest, DamagedOrForeignDataFails)
{
    auto png = EncodePng(3, 2, SamplePixels());
    std::vector<uint8_t> flipped = png;
    // Counted from the end, the end chunk takes 12 bytes and the data chunk's CRC 4, so the 20th
    // byte is the first of the four that close the zlib stream.
    flipped[flipped.size() - 20] ^= 0xff; // inside the compressed data: checksum fails
    EXPECT_FALSE(ImageDecoder::Decode(flipped, "flipped.png").HasValue());

    std::vector<uint8_t> empty;
    std::vector<uint8_t> text = {'<', 'x', 'm', 'l', '>'};
    EXPECT_FALSE(ImageDecoder::Decode(empty, "empty.png").HasValue());
    auto foreign = ImageDecoder::Decode(text, "page.png");
    EXPECT_FALSE(foreign.HasValue());
    EXPECT_NE(foreign.ErrorMessage().find("neither a PNG nor a JPEG"), std::string::npos);
    // These two calls name the format themselves and so do not depend on Sniff; each must cope
    // with data of the other format.
    EXPECT_FALSE(ImageDecoder::DecodeJpeg(png, "png-as.jpg").HasValue());
    EXPECT_FALSE(ImageDecoder::DecodePng(EncodeJpeg(8, 8, 0, 0, 0), "jpg-as.png").HasValue());
}

TEST(ImageDecoderTest, HugeDeclaredSizesAreRefusedBeforeDecoding)
{
    // PNG: rewrite the header's size and its checksum, so only the size check can object.
    auto png = EncodePng(3, 2, SamplePixels());
    const uint8_t huge[] = {0x00, 0x00, 0xff, 0xff}; // 65535
    // Width is stored at byte 16 and height at byte 20, high byte first. At 65535 each way the
    // pixels alone would need about 17 GB.
    std::memcpy(&png[16], huge, 4);
    std::memcpy(&png[20], huge, 4);
    // The CRC covers the chunk type and its 13 data bytes, 17 in all from byte 12, and is stored
    // at byte 29, high byte first.
    uLong crc = crc32(0, &png[12], 17);
    for (int i = 0; i < 4; ++i)
        png[29 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    auto bigPng = ImageDecoder::Decode(png, "big.png");
    EXPECT_FALSE(bigPng.HasValue());
    EXPECT_NE(bigPng.ErrorMessage().find("not allowed"), std::string::npos) << bigPng.ErrorMessage();

    // JPEG: patch the frame header (after the FFC0 marker: length 2, precision 1, height 2, width 2).
    auto jpeg = EncodeJpeg(8, 8, 1, 2, 3);
    // Starts behind the two-byte start marker and stops early enough that i + 8 stays inside the
    // data. JPEG headers have no checksum, so patching the size is enough. Were no marker found,
    // the picture would stay valid and the expectations below would fail.
    for (size_t i = 2; i + 8 < jpeg.size(); ++i)
    {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0)
        {
            jpeg[i + 5] = 0x9c; // 40000: within the format, beyond what we accept
            jpeg[i + 6] = 0x40;
            jpeg[i + 7] = 0x9c;
            jpeg[i + 8] = 0x40;
            break;
        }
    }
    auto bigJpeg = ImageDecoder::Decode(jpeg, "big.jpg");
    EXPECT_FALSE(bigJpeg.HasValue());
    EXPECT_NE(bigJpeg.ErrorMessage().find("not allowed"), std::string::npos) << bigJpeg.ErrorMessage();
}

} // namespace
} // namespace engine
