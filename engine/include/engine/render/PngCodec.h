#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine
{

/// Pixels of a decoded or to-be-encoded image, bottom row first (the texture order).
struct PngImage
{
    /// Width in pixels.
    int width = 0;
    /// Height in pixels.
    int height = 0;
    /// 3 (RGB) or 4 (RGBA) bytes per pixel.
    int channels = 4;
    /// width * height * channels bytes, bottom row first.
    std::vector<uint8_t> pixels;
};

/// How hard the encoder compresses: assets keep the default; frames written while a run goes on
/// take the fast setting, which is several times quicker for somewhat larger files.
enum class PngCompression
{
    Default,
    Fast
};

/// PNG encoding and decoding through libpng.
class PngCodec
{
  public:
    /// PNG bytes of an image (8 bits per channel), compressed in one pass; empty with an error line
    /// for a malformed image.
    static std::vector<uint8_t> Encode(const PngImage& image,
                                       PngCompression compression = PngCompression::Default);
    /// Decodes PNG bytes of any colour type and bit depth into 8-bit RGBA; false with an error line
    /// (and `out` untouched) for bad data.
    static bool Decode(std::span<const uint8_t> bytes, PngImage& out);
    /// Writes an image to a PNG file; false with an error line when it cannot.
    static bool WriteFile(const std::string_view path, const PngImage& image,
                          PngCompression compression = PngCompression::Default);
};

} // namespace engine
