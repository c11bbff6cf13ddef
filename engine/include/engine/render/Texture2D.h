#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

/// A 2D texture whose texels game code reads and writes. Shaders sample the texel memory
/// directly, so writes show at once; Apply only marks the point where an upload would happen.
class Texture2D : public Texture
{
  public:
    /// A new texture of the size, filled with transparent black (sizes below 1 become 1, with a
    /// warning for negative sizes).
    static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    /// The same, asking for a mip chain or not. The flag is kept for readers; no mip levels are made,
    /// so a texture sampled Trilinear reads as Bilinear.
    static Texture2D* Create(int width, int height, TextureFormat format, bool mipChain);
    /// A new texture equal to `source`: size, format, texels, filter, wrap, readable and mip flags.
    static Texture2D* Copy(const Texture2D& source);

    /// True when created asking for a mip chain (see Create).
    bool MipChain() const { return m_mipChain; }
    /// Replaces the texels with raw bytes in this texture's format and layout (RawData); data of another
    /// size is refused with an error line and the texture is unchanged.
    bool LoadRawTextureData(std::span<const uint8_t> data);

    /// Texel (x, y) as a float colour; coordinates are clamped into the texture.
    Color GetPixel(int x, int y) const;
    /// Sets texel (x, y) (channels clamped to 0..1, rounded to 8 bits); outside coordinates are ignored.
    void SetPixel(int x, int y, const Color& color);
    /// Bilinear sample at texture coordinates (ignores the filter mode).
    Color GetPixelBilinear(float u, float v) const;
    /// Every texel, bottom row first.
    std::vector<Color> GetPixels() const;
    /// Replaces every texel; a list of the wrong size is refused with an error line.
    void SetPixels(std::span<const Color> colors);
    /// Every texel as 8-bit colours, bottom row first.
    std::vector<Color32> GetPixels32() const;
    /// Replaces every texel; a list of the wrong size is refused with an error line.
    void SetPixels32(std::span<const Color32> colors);
    /// Fills every texel with one colour.
    void Fill(const Color32& color);
    /// Marks an upload point (no work: shaders read the texel memory).
    void Apply() {}
    /// Changes size and format; the texels become transparent black.
    void Reinitialize(int width, int height, TextureFormat format);

    /// Copies a rectangle of the active render target (RenderTexture::Active, the screen when none)
    /// to (destX, destY) of this texture; parts outside either are skipped.
    void ReadPixels(const Rect& source, int destX, int destY);

    /// Whether game code may read the texels directly (true by default). Every texture lives in CPU
    /// memory here; the flag only tells readers to take the render-target copy path instead.
    bool IsReadable() const { return m_readable; }
    void SetReadable(bool readable) { m_readable = readable; }

    /// PNG bytes of this texture (RGBA or RGB as the format).
    std::vector<uint8_t> EncodeToPng() const;
    /// Replaces size and texels with a decoded PNG or JPEG (format becomes RGBA8); false with an
    /// error line and the texture unchanged for bad data.
    bool LoadImage(std::span<const uint8_t> pngBytes);

  private:
    Texture2D(int width, int height, TextureFormat format) : Texture(width, height, format) {}

    bool m_readable = true;
    bool m_mipChain = false;
};

} // namespace engine
