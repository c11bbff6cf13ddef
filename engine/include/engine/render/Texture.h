#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
class TextureSampler;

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
    /// Inline: it runs for most drawn pixels.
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
    friend class TextureSampler;
    Texture(int width, int height, TextureFormat format);
    /// Texel index along one axis with the wrap mode applied (any size, any integer).
    static int WrapIndex(int i, int size, WrapMode mode);
    /// Sample with the point filter.
    Color SamplePoint(Vector2 uv) const;
    /// Changes the size (texels become transparent black).
    void Allocate(int width, int height, TextureFormat format);

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA8;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Repeat;
    std::vector<uint8_t> m_texels;
};

/// A texture's sampling state read once, for a draw that samples one texture for many pixels: the
/// same colours as Texture::Sample without looking up the size, format, filter and wrap per call.
/// Valid while the texture keeps its size; a null texture reads as white.
class TextureSampler
{
  public:
    TextureSampler() = default;
    explicit TextureSampler(const Texture* texture);

    /// Texture::Sample of the texture.
    Color Sample(Vector2 uv) const;
    /// The colours at `count` points, point i's u and v at uv[i * stride] and uv[i * stride + 1]:
    /// bilinear in fixed point (positions in 1/256 texel, exact integer weights), so within a
    /// rounding step of Sample and several times cheaper; point filtering, coordinates that are not
    /// finite or far outside the texture go through Sample.
    void SampleRow(const float* uv, int stride, int count, Color* out) const;
    /// False for a null texture.
    explicit operator bool() const { return m_texture != nullptr; }

  private:
    const Texture* m_texture = nullptr;
    const uint8_t* m_texels = nullptr;
    int m_width = 0, m_height = 0;
    float m_fwidth = 0.f, m_fheight = 0.f;
    WrapMode m_wrap = WrapMode::Repeat;
    bool m_empty = true, m_point = false, m_rgba = true, m_masks = false;
};

inline TextureSampler::TextureSampler(const Texture* texture) : m_texture(texture)
{
    if (!texture)
        return;
    m_texels = texture->RawData();
    m_width = texture->Width();
    m_height = texture->Height();
    m_fwidth = static_cast<float>(m_width);
    m_fheight = static_cast<float>(m_height);
    m_wrap = texture->GetWrapMode();
    m_empty = texture->RawSize() == 0;
    m_point = texture->GetFilterMode() == FilterMode::Point;
    m_rgba = texture->Format() == TextureFormat::RGBA8;
    // Power-of-two repeats wrap by a mask.
    m_masks =
        m_wrap == WrapMode::Repeat && (m_width & (m_width - 1)) == 0 && (m_height & (m_height - 1)) == 0;
}

[[gnu::always_inline]] inline Color TextureSampler::Sample(Vector2 uv) const
{
    if (!m_texture || m_empty)
        return Color::White();
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y))
        uv = {0.f, 0.f};
    if (m_point)
        return m_texture->SamplePoint(uv);
    // Texel centres sit at half-integers, as on graphics hardware. Coordinates far outside the
    // texture are held where an int still holds them; wrapping there has no meaning anyway.
    constexpr float Limit = 1 << 30;
    const float fx = std::clamp(uv.x * m_fwidth - 0.5f, -Limit, Limit);
    const float fy = std::clamp(uv.y * m_fheight - 0.5f, -Limit, Limit);
    int x0 = static_cast<int>(fx);
    int y0 = static_cast<int>(fy);
    x0 -= fx < static_cast<float>(x0);
    y0 -= fy < static_cast<float>(y0);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    int x1, y1;
    if (m_masks)
    {
        x1 = (x0 + 1) & (m_width - 1);
        y1 = (y0 + 1) & (m_height - 1);
        x0 &= m_width - 1;
        y0 &= m_height - 1;
    }
    else
    {
        x1 = Texture::WrapIndex(x0 + 1, m_width, m_wrap);
        y1 = Texture::WrapIndex(y0 + 1, m_height, m_wrap);
        x0 = Texture::WrapIndex(x0, m_width, m_wrap);
        y0 = Texture::WrapIndex(y0, m_height, m_wrap);
    }
    const uint8_t* texels = m_texels;
    const size_t row0 = static_cast<size_t>(y0) * static_cast<size_t>(m_width);
    const size_t row1 = static_cast<size_t>(y1) * static_cast<size_t>(m_width);
    constexpr float Inv255 = 1.f / 255.f;
    const float wa = (1 - tx) * (1 - ty) * Inv255;
    const float wb = tx * (1 - ty) * Inv255;
    const float wc = (1 - tx) * ty * Inv255;
    const float wd = tx * ty * Inv255;
#if defined(__SSE2__)
    // The four channels side by side, in the same order of operations as the scalar sum below.
    const bool rgba = m_rgba;
    auto texel = [&](size_t row, int x)
    {
        uint32_t packed = 0xff000000u;
        const size_t at = row + static_cast<size_t>(x);
        if (rgba)
            std::memcpy(&packed, texels + at * 4, 4);
        else
            std::memcpy(&packed, texels + at * 3, 3);
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(packed));
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
    };
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(texel(row0, x0), _mm_set1_ps(wa)),
                                                        _mm_mul_ps(texel(row0, x1), _mm_set1_ps(wb))),
                                             _mm_mul_ps(texel(row1, x0), _mm_set1_ps(wc))),
                                  _mm_mul_ps(texel(row1, x1), _mm_set1_ps(wd)));
    alignas(16) float out[4];
    _mm_store_ps(out, sum);
    return {out[0], out[1], out[2], out[3]};
#else
    if (m_rgba)
    {
        const uint8_t* a = texels + (row0 + static_cast<size_t>(x0)) * 4;
        const uint8_t* b = texels + (row0 + static_cast<size_t>(x1)) * 4;
        const uint8_t* c = texels + (row1 + static_cast<size_t>(x0)) * 4;
        const uint8_t* d = texels + (row1 + static_cast<size_t>(x1)) * 4;
        return {a[0] * wa + b[0] * wb + c[0] * wc + d[0] * wd, a[1] * wa + b[1] * wb + c[1] * wc + d[1] * wd,
                a[2] * wa + b[2] * wb + c[2] * wc + d[2] * wd, a[3] * wa + b[3] * wb + c[3] * wc + d[3] * wd};
    }
    const uint8_t* a = texels + (row0 + static_cast<size_t>(x0)) * 3;
    const uint8_t* b = texels + (row0 + static_cast<size_t>(x1)) * 3;
    const uint8_t* c = texels + (row1 + static_cast<size_t>(x0)) * 3;
    const uint8_t* d = texels + (row1 + static_cast<size_t>(x1)) * 3;
    return {a[0] * wa + b[0] * wb + c[0] * wc + d[0] * wd, a[1] * wa + b[1] * wb + c[1] * wc + d[1] * wd,
            a[2] * wa + b[2] * wb + c[2] * wc + d[2] * wd, 255 * wa + 255 * wb + 255 * wc + 255 * wd};
#endif
}

[[gnu::always_inline]] inline Color Texture::Sample(Vector2 uv) const
{
    return TextureSampler(this).Sample(uv);
}

} // namespace engine
