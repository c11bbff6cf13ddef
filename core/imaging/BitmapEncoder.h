#pragma once

#include <cstdint>
#include <ostream>
#include <span>

/// Writes 32-bit BMP images.
class BitmapEncoder
{
  public:
    /// Size of the file and information headers in bytes.
    static constexpr int HeaderSize = 54;

    /// Writes a BMP of width x height pixels from RGB triples in bottom-row-first order (b, g, r, 255
    /// per pixel) and flushes the stream. Data of another length than width x height x 3 is refused
    /// with an error line and nothing is written; false then, and when the stream fails.
    static bool WriteBitmap(std::ostream& stream, int width, int height, std::span<const uint8_t> imageData);
};
