#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// Texel formats.
enum class TextureFormat
{
    RGBA8, ///< 4 bytes per texel: r, g, b, a
    RGB8   ///< 3 bytes per texel: r, g, b (alpha reads as 1)
};

/// How sampling picks texels.
enum class FilterMode
{
    Point,
    Bilinear,
    Trilinear ///< sampled as Bilinear (no mipmaps)
};

/// What coordinates outside 0..1 read.
enum class WrapMode
{
    Repeat,
    Clamp,
    Mirror
};

/// Base of 2D textures and render textures: a grid of texels in memory, bottom row first
/// (index = x + y * width), sampled by shaders. An asset: destroyed with Object::Destroy.
class Texture : public Asset
{
  public:
    /// Width in texels.
    int Width() const { return m_width; }
    /// Height in texels.
    int Height() const { return m_height; }
    /// Texel format.
    TextureFormat Format() const { return m_format; }
    /// Sampling filter (default Bilinear).
    FilterMode GetFilterMode() const { return m_filter; }
    void SetFilterMode(FilterMode mode) { m_filter = mode; }
    /// Wrap mode for u and v (default Repeat).
    WrapMode GetWrapMode() const { return m_wrap; }
    void SetWrapMode(WrapMode mode) { m_wrap = mode; }

    /// Samples at texture coordinates (0, 0) bottom left .. (1, 1) top right with the filter and
    /// wrap modes. An empty texture reads as white.
    Color Sample(Vector2 uv) const;
    /// The texel at (x, y) with the wrap mode applied, as 8-bit colour.
    Color32 Texel(int x, int y) const;

    /// Bytes per texel (4 or 3).
    int BytesPerTexel() const { return m_format == TextureFormat::RGBA8 ? 4 : 3; }
    /// The texel memory, bottom row first; valid until the texture is resized or destroyed.
    uint8_t* RawData() { return m_texels.data(); }
    const uint8_t* RawData() const { return m_texels.data(); }
    /// Size of RawData in bytes.
    size_t RawSize() const { return m_texels.size(); }

  protected:
    Texture(int width, int height, TextureFormat format);
    /// Changes the size (texels become transparent black).
    void Allocate(int width, int height, TextureFormat format);

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA8;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Repeat;
    std::vector<uint8_t> m_texels;
};

} // namespace engine
