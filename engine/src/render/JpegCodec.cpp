/*
 * Converts between PngImage pixels and JPEG bytes through libjpeg. Both directions go one scanline
 * at a time and flip the row order, because the image keeps its bottom row first. Libjpeg reports
 * a fatal error through a callback that must not return, so OnError saves the message and jumps
 * back to the setjmp point in Encode or Decode. That branch releases the codec, logs the message
 * and reports failure as an empty vector or false.
 */
#include "engine/render/JpegCodec.h"

#include "engine/core/Console.h"

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine
{
namespace
{
// base must stay the first member: libjpeg hands back a pointer to it alone, and OnError casts
// that pointer to the whole struct.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Takes the place of libjpeg's default printing of warnings and traces while decoding.
void Quiet(j_common_ptr, int) {}
} // namespace

bool JpegCodec::LooksLikeJpeg(std::span<const uint8_t> bytes)
{
    // The size test comes first because it guards the three index reads.
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<uint8_t> JpegCodec::Encode(const PngImage& image, int quality)
{
    // The exact size match keeps the row reads below in bounds: a 2 by 2 image with 4 channels
    // needs 16 bytes.
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels)
    {
        Console::LogError("JPEG: cannot encode a malformed image");
        return {};
    }
    jpeg_compress_struct c{};
    ErrorManager err{};
    c.err = jpeg_std_error(&err.base);
    err.base.error_exit = &OnError;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    if (setjmp(err.jump))
    {
        jpeg_destroy_compress(&c);
        std::free(out);
        Console::LogError(std::string("JPEG: ") + err.message);
        return {};
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(image.width);
    c.image_height = static_cast<JDIMENSION>(image.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height)
    {
        // JPEG rows run top first; the image is stored bottom row first.
        const size_t y = static_cast<size_t>(image.height) - 1 - c.next_scanline;
        const uint8_t* src = image.pixels.data() + y * image.width * image.channels;
        // Alpha is dropped: in a four-channel image, pixel 2 is read from bytes 8 to 10 and
        // written to bytes 6 to 8.
        for (int x = 0; x < image.width; ++x)
            for (int k = 0; k < 3; ++k)
                row[static_cast<size_t>(x) * 3 + k] = src[static_cast<size_t>(x) * image.channels + k];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The final buffer address and size are set by jpeg_finish_compress, so the copy has to follow
    // it.
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

bool JpegCodec::Decode(std::span<const uint8_t> bytes, PngImage& out)
{
    if (!LooksLikeJpeg(bytes))
    {
        Console::LogError("JPEG: the data is not a JPEG image");
        return false;
    }
    jpeg_decompress_struct d{};
    ErrorManager err{};
    d.err = jpeg_std_error(&err.base);
    err.base.error_exit = &OnError;
    err.base.emit_message = &Quiet;
    PngImage image;
    std::vector<uint8_t> row;
    if (setjmp(err.jump))
    {
        jpeg_destroy_decompress(&d);
        Console::LogError(std::string("JPEG: ") + err.message);
        return false;
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d, TRUE);
    // Reading the header sets a default output colour space, so this must come after it and before
    // decompression starts.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    image.width = static_cast<int>(d.output_width);
    image.height = static_cast<int>(d.output_height);
    image.channels = 4;
    // Filling with 255 makes alpha opaque, as the loop below writes only the first three bytes of
    // each pixel.
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    row.resize(static_cast<size_t>(image.width) * d.output_components);
    while (d.output_scanline < d.output_height)
    {
        // With a height of 4, scanline 0 lands in row 3 and scanline 3 in row 0.
        const size_t y = static_cast<size_t>(image.height) - 1 - d.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&d, rows, 1);
        uint8_t* dst = image.pixels.data() + y * image.width * 4;
        for (int x = 0; x < image.width; ++x)
            for (int k = 0; k < 3; ++k)
                dst[static_cast<size_t>(x) * 4 + k] = row[static_cast<size_t>(x) * d.output_components + k];
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    // Assigned only on success, so a failed decode leaves the caller's image as it was.
    out = std::move(image);
    return true;
}

} // namespace engine
