/*
 * Builds a whole BMP in memory, headers first and then the pixels, and hands it to the stream in
 * one write. The input length is checked before anything is built, and the header fields go
 * through Put16 and Put32.
 */
#include "core/imaging/BitmapEncoder.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <vector>

namespace
{
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Lowest byte first, as BMP requires, whatever the byte order of the machine.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
} // namespace

bool BitmapEncoder::WriteBitmap(std::ostream& stream, int width, int height,
                                std::span<const uint8_t> imageData)
{
    const size_t pixels =
        width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    if (pixels == 0 || imageData.size() != pixels * 3)
    {
        engine::Console::LogError(engine::Format("BitmapEncoder: {0} bytes do not hold {1}x{2} RGB pixels",
                                                 imageData.size(), width, height));
        return false;
    }
    // Four bytes per pixel keep each row a multiple of four, so no row padding is needed. A 2x1
    // image takes 6 bytes in and gives 8 pixel bytes and a 62-byte file.
    const uint32_t pixelBytes = static_cast<uint32_t>(pixels * 4);
    std::vector<uint8_t> out;
    out.reserve(HeaderSize + pixelBytes);
    // Low byte first this comes out as the letters "BM". The order and width of the fields down to
    // the pixel loop are the file layout and must add up to HeaderSize.
    Put16(out, 0x4D42);
    Put32(out, pixelBytes + HeaderSize);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, HeaderSize);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, pixelBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (size_t i = 0; i < pixels; ++i)
    {
        out.push_back(imageData[i * 3 + 2]);
        out.push_back(imageData[i * 3 + 1]);
        out.push_back(imageData[i * 3]);
        out.push_back(255);
    }
    stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    stream.flush();
    return static_cast<bool>(stream);
}
