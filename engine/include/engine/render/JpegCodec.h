#pragma once

#include "engine/render/PngCodec.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

/// JPEG encoding and decoding through libjpeg. Images use the PngImage layout (bottom row first).
class JpegCodec
{
  public:
    /// True when the bytes start with the JPEG start-of-image marker.
    static bool LooksLikeJpeg(std::span<const uint8_t> bytes);
    /// JPEG bytes of an RGB or RGBA image (alpha dropped) at a quality of 1..100; empty with an error
    /// line for a malformed image.
    static std::vector<uint8_t> Encode(const PngImage& image, int quality = 75);
    /// Decodes JPEG bytes into 8-bit RGBA (alpha 255); false with an error line (and `out` untouched)
    /// for bad data.
    static bool Decode(std::span<const uint8_t> bytes, PngImage& out);
};

} // namespace engine
