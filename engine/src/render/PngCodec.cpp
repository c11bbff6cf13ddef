/*
 * Converts between PngImage and PNG bytes through libpng. Encode uses the classic write interface,
 * whose errors jump back to the setjmp inside it; Decode uses the simplified png_image interface,
 * which reports errors by return value. Both flip the rows, as images here are stored bottom row
 * first. WriteFile encodes in memory and then writes the result out.
 */
#include "engine/render/PngCodec.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace engine
{

namespace
{
// The io pointer is the output vector that Encode passes to png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// libpng reports errors through a long jump; the message is kept for the log line.
void OnPngError(png_structp png, png_const_charp message)
{
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message ? message : "unknown error";
    // libpng requires that an error handler does not return; this lands in the setjmp branch of
    // Encode, which frees the structs and logs the kept message.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}
} // namespace

std::vector<uint8_t> PngCodec::Encode(const PngImage& image, PngCompression compression)
{
    // The pixel count must match exactly, because the row pointers below are computed from it
    // without further checks. Widening before the multiplication keeps large sizes from
    // overflowing int.
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels)
    {
        Console::LogError(Format("PngCodec.Encode: malformed image {0}x{1}x{2}", image.width, image.height,
                                 image.channels));
        return {};
    }
    // libpng holds a pointer to this string, so it has to outlive the write struct.
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info)
    {
        png_destroy_write_struct(&png, nullptr);
        Console::LogError("PngCodec.Encode: out of memory");
        return {};
    }
    std::vector<uint8_t> out;
    const size_t rowBytes = static_cast<size_t>(image.width) * image.channels;
    out.reserve(rowBytes * image.height / 2 + 1024);
    // Texture rows are bottom first; PNG rows top first.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    // Points at the rows in reverse instead of copying them: with a height of 3, PNG row 0 is
    // image row 2.
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(image.pixels.data() + rowBytes * static_cast<size_t>(image.height - 1 - y));
    // Must be set before the first write call that can fail. The vectors are created above it, so
    // a jump back skips no destructor and the return frees them as usual.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        Console::LogError("PngCodec.Encode: " + error);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Trades size for speed: the lowest compressing level, and one fixed filter so libpng need not
    // try several for each row.
    if (compression == PngCompression::Fast)
    {
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The result is always four channels, whatever the file holds. out is written only once everything
// has succeeded, so a failure leaves it untouched.
bool PngCodec::Decode(std::span<const uint8_t> bytes, PngImage& out)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    {
        Console::LogError(std::string("PngCodec.Decode: not a readable PNG (") +
                          (bytes.empty() ? "no data" : png.message) + ")");
        png_image_free(&png);
        return false;
    }
    // Checked from the header before any pixel memory is allocated; at the limit an RGBA image
    // takes 16384 x 16384 x 4 bytes, or 1 GiB.
    constexpr png_uint_32 MaxSide = 16384;
    if (png.width == 0 || png.height == 0 || png.width > MaxSide || png.height > MaxSide)
    {
        Console::LogError(Format("PngCodec.Decode: unsupported size {0}x{1}", png.width, png.height));
        png_image_free(&png);
        return false;
    }
    // Set before the size and stride macros below, which compute from this field.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A negative stride makes libpng fill the buffer from its last row upwards, giving the
    // bottom-first order. A width of 100 gives -400.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), stride, nullptr))
    {
        Console::LogError(std::string("PngCodec.Decode: ") + png.message);
        png_image_free(&png);
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.channels = 4;
    out.pixels = std::move(pixels);
    png_image_free(&png);
    return true;
}

bool PngCodec::WriteFile(const std::string_view path, const PngImage& image, PngCompression compression)
{
    // Encoded before the file is opened, so a malformed image does not truncate an existing file.
    // Encode has already logged the reason when the result is empty.
    const std::vector<uint8_t> bytes = Encode(image, compression);
    if (bytes.empty())
        return false;
    std::ofstream file(std::string(path), std::ios::binary | std::ios::trunc);
    if (!file)
    {
        Console::LogError(std::string("PngCodec: cannot write ") + std::string(path));
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace engine
