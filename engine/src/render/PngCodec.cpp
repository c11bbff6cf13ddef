#include "engine/render/PngCodec.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace engine
{

std::vector<uint8_t> PngCodec::Encode(const PngImage& image)
{
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels)
    {
        Console::LogError(Format("PngCodec.Encode: malformed image {0}x{1}x{2}", image.width, image.height,
                                 image.channels));
        return {};
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A negative stride tells libpng the bottom row comes first, which is the texture order.
    const png_int_32 stride = -static_cast<png_int_32>(image.width * image.channels);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), stride, nullptr))
    {
        Console::LogError(std::string("PngCodec.Encode: ") + png.message);
        png_image_free(&png);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), stride, nullptr))
    {
        Console::LogError(std::string("PngCodec.Encode: ") + png.message);
        png_image_free(&png);
        return {};
    }
    out.resize(size);
    return out;
}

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
    constexpr png_uint_32 MaxSide = 16384;
    if (png.width == 0 || png.height == 0 || png.width > MaxSide || png.height > MaxSide)
    {
        Console::LogError(Format("PngCodec.Decode: unsupported size {0}x{1}", png.width, png.height));
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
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

bool PngCodec::WriteFile(const std::string_view path, const PngImage& image)
{
    const std::vector<uint8_t> bytes = Encode(image);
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
