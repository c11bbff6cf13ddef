/*
 * Stores texels as tightly packed bytes, row after row, and reads them by wrapped index, by
 * nearest point or as a whole row of bilinear samples. SampleRow works in steps of 1/256 texel and
 * leaves point filtering, very large positions and NaN to Sample. With SSE2 it takes four points
 * at a time and has a shorter path for RGBA squares inside the texture; other points go through
 * the lambda one, LoadTexel and Bilerp. The blending routes share the same weights and final
 * scaling, so a change to one has to be made in the others.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine
{

Texture::Texture(int width, int height, TextureFormat format)
{
    Allocate(width, height, format);
}

void Texture::Allocate(int width, int height, TextureFormat format)
{
    // The size is at least 1x1, so WrapIndex never takes a remainder by zero or clamps to a
    // negative upper bound.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_format = format;
    // The cast comes first so that the product is computed in size_t and not in int. Old contents
    // are lost even at an unchanged size, and the buffer may move, so earlier pointers into it
    // must not be kept.
    m_texels.assign(static_cast<size_t>(m_width) * m_height * BytesPerTexel(), 0);
}

int Texture::WrapIndex(int i, int size, WrapMode mode)
{
    switch (mode)
    {
    case WrapMode::Clamp:
        return std::clamp(i, 0, size - 1);
    case WrapMode::Mirror:
    {
        // One period runs forwards and then backwards, with the edge texel repeated. For size 4
        // the period is 8: index 5 gives 8 - 1 - 5 = 2, and index -1 becomes 7 and gives 0.
        const int period = size * 2;
        int m = i % period;
        if (m < 0)
            m += period;
        return m < size ? m : period - 1 - m;
    }
    case WrapMode::Repeat:
    default:
    {
        // The remainder keeps the sign of i, so a negative one is moved up by size: for size 4,
        // index -1 gives 3.
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    }
}

namespace
{
constexpr float Inv255 = 1.f / 255.f;
} // namespace

Color32 Texture::Texel(int x, int y) const
{
    x = WrapIndex(x, m_width, m_wrap);
    y = WrapIndex(y, m_height, m_wrap);
    const int bpp = BytesPerTexel();
    const uint8_t* p = m_texels.data() + (static_cast<size_t>(y) * m_width + x) * bpp;
    return {p[0], p[1], p[2], bpp == 4 ? p[3] : uint8_t(255)};
}

Color Texture::SamplePoint(Vector2 uv) const
{
    // Holding the position to 2^30 keeps the cast to int in range for huge coordinates. Floor,
    // unlike truncation, sends -0.4 to texel -1, so wrapping also works left of zero.
    constexpr float Limit = 1 << 30;
    const Color32 t = Texel(static_cast<int>(std::floor(std::clamp(uv.x * m_width, -Limit, Limit))),
                            static_cast<int>(std::floor(std::clamp(uv.y * m_height, -Limit, Limit))));
    return {t.r * Inv255, t.g * Inv255, t.b * Inv255, t.a * Inv255};
}

} // namespace engine

namespace engine
{
namespace
{
inline uint32_t LoadTexel(const uint8_t* texels, size_t at, bool rgba)
{
    // The alpha byte is preset to 255, and the three-byte copy leaves it in place on a
    // little-endian machine, where red lands in the lowest byte. memcpy is used because texels +
    // at * 3 is often not aligned for a 32-bit read.
    uint32_t packed = 0xff000000u;
    if (rgba)
        std::memcpy(&packed, texels + at * 4, 4);
    else
        std::memcpy(&packed, texels + at * 3, 3);
    return packed;
}

// The four texels around a point, weighted in whole numbers: each row mixed by (256 - tx, tx), then the
// rows by (256 - ty, ty). Every step is exact in floats (sums stay below 2^24), so only the position's
// rounding to 1/256 texel separates this from the float definition; at texel centres it is exact.
inline Color Bilerp(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int tx, int ty)
{
    // The weights of the four texels add up to 256 * 256 = 65536, so Scale returns the sum to
    // 0..255 and Inv255 brings it to 0..1.
    constexpr float Scale = 1.f / 65536.f, Inv255 = 1.f / 255.f;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Each 32-bit lane holds 256 - tx in its low half and tx in its high half. The madd below
    // multiplies a pair of a and b channels by these and adds them: 100 and 200 with tx 64 give
    // 100 * 192 + 200 * 64 = 32000, which is 125 * 256.
    const __m128i wx = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(tx) << 16) | (256u - tx)));
    // Interleaving puts the same channel of a and b side by side, as madd needs, and the zeros
    // widen the bytes to 16 bits.
    const __m128i ab = _mm_unpacklo_epi8(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))),
        zero);
    const __m128i cd = _mm_unpacklo_epi8(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c)), _mm_cvtsi32_si128(static_cast<int>(d))),
        zero);
    const __m128 top = _mm_cvtepi32_ps(_mm_madd_epi16(ab, wx));
    const __m128 bottom = _mm_cvtepi32_ps(_mm_madd_epi16(cd, wx));
    const __m128 sum = _mm_add_ps(_mm_mul_ps(top, _mm_set1_ps(static_cast<float>(256 - ty))),
                                  _mm_mul_ps(bottom, _mm_set1_ps(static_cast<float>(ty))));
    alignas(16) float o[4];
    _mm_store_ps(o, _mm_mul_ps(_mm_mul_ps(sum, _mm_set1_ps(Scale)), _mm_set1_ps(Inv255)));
    return {o[0], o[1], o[2], o[3]};
#else
    float o[4];
    for (int ch = 0; ch < 4; ++ch)
    {
        const int shift = ch * 8;
        const int top =
            static_cast<int>((a >> shift) & 255u) * (256 - tx) + static_cast<int>((b >> shift) & 255u) * tx;
        const int bottom =
            static_cast<int>((c >> shift) & 255u) * (256 - tx) + static_cast<int>((d >> shift) & 255u) * tx;
        o[ch] = static_cast<float>(top * (256 - ty) + bottom * ty) * Scale * Inv255;
    }
    return {o[0], o[1], o[2], o[3]};
#endif
}
} // namespace

void TextureSampler::SampleRow(const float* uv, int stride, int count, Color* out) const
{
    if (!m_texture || m_empty)
    {
        // White leaves the colour unchanged when the caller multiplies by it, so an untextured
        // draw shows its plain tint.
        std::fill(out, out + count, Color::White());
        return;
    }
    if (m_point)
    {
        for (int i = 0; i < count; ++i)
            out[i] = Sample({uv[static_cast<std::ptrdiff_t>(i) * stride],
                             uv[static_cast<std::ptrdiff_t>(i) * stride + 1]});
        return;
    }
    const float sx = m_fwidth * 256.f, sy = m_fheight * 256.f;
    // The mask equals Repeat only for sizes that are powers of two, such as -1 & 3 = 3 for size 4,
    // so m_masks must not be set otherwise.
    const auto wrap = [this](int i, int size)
    { return m_masks ? i & (size - 1) : Texture::WrapIndex(i, size, m_wrap); };
    // One point from its fixed-point position: texel index in the high bits, the fraction in the low 8.
    const auto one = [&](int fx, int fy, Color& result)
    {
        // The shift rounds down and the mask below yields the matching positive fraction: fx = -64
        // gives texel -1 with fraction 192. Positions are already moved by half a texel, so u =
        // 0.5 at width 4 gives 512 - 128 = 384, halfway between texels 1 and 2.
        int x0 = fx >> 8, y0 = fy >> 8, x1, y1;
        // Inside the texture no wrap is needed, whatever the mode.
        if (static_cast<unsigned>(x0) < static_cast<unsigned>(m_width - 1))
            x1 = x0 + 1;
        else
        {
            // x1 must be found before x0 is wrapped. In Mirror mode with width 4, x0 = 4 gives x1
            // = 2 and x0 = 3; starting from the wrapped 3 would give x1 = 3. The same holds for y.
            x1 = wrap(x0 + 1, m_width);
            x0 = wrap(x0, m_width);
        }
        if (static_cast<unsigned>(y0) < static_cast<unsigned>(m_height - 1))
            y1 = y0 + 1;
        else
        {
            y1 = wrap(y0 + 1, m_height);
            y0 = wrap(y0, m_height);
        }
        const size_t row0 = static_cast<size_t>(y0) * static_cast<size_t>(m_width);
        const size_t row1 = static_cast<size_t>(y1) * static_cast<size_t>(m_width);
        result = Bilerp(LoadTexel(m_texels, row0 + static_cast<size_t>(x0), m_rgba),
                        LoadTexel(m_texels, row0 + static_cast<size_t>(x1), m_rgba),
                        LoadTexel(m_texels, row1 + static_cast<size_t>(x0), m_rgba),
                        LoadTexel(m_texels, row1 + static_cast<size_t>(x1), m_rgba), fx & 255, fy & 255);
    };
    // Positions past this (in 1/256 texel) go through Sample, which holds them where an int does.
    constexpr float Limit = 1 << 30;
#if defined(__SSE2__)
    const __m128 scaleX = _mm_set1_ps(sx), scaleY = _mm_set1_ps(sy), half = _mm_set1_ps(128.f);
    const __m128 limit = _mm_set1_ps(Limit), absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 scale = _mm_set1_ps(1.f / 65536.f), inv255 = _mm_set1_ps(1.f / 255.f);
    const __m128i zero = _mm_setzero_si128(), minusOne = _mm_set1_epi32(-1);
    const __m128i lastX = _mm_set1_epi32(m_width - 1), lastY = _mm_set1_epi32(m_height - 1);
    const size_t rowBytes = static_cast<size_t>(m_width) * 4;
    for (int i = 0; i < count; i += 4)
    {
        // A short last group repeats its last point.
        const float* p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = uv + static_cast<std::ptrdiff_t>(std::min(i + k, count - 1)) * stride;
        const __m128 fx =
            _mm_sub_ps(_mm_mul_ps(_mm_setr_ps(p[0][0], p[1][0], p[2][0], p[3][0]), scaleX), half);
        const __m128 fy =
            _mm_sub_ps(_mm_mul_ps(_mm_setr_ps(p[0][1], p[1][1], p[2][1], p[3][1]), scaleY), half);
        // NaN compares false and goes through Sample too.
        const int inRange = _mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(_mm_and_ps(fx, absMask), limit),
                                                       _mm_cmplt_ps(_mm_and_ps(fy, absMask), limit)));
        alignas(16) int32_t ix[4], iy[4];
        // Rounds to nearest by default, as lrint does in the plain loop. Lanes that are out of
        // range hold no usable value and are never read, since their inRange bit is clear.
        _mm_store_si128(reinterpret_cast<__m128i*>(ix), _mm_cvtps_epi32(fx));
        _mm_store_si128(reinterpret_cast<__m128i*>(iy), _mm_cvtps_epi32(fy));
        // Only n results are written, so the repeated points of a short group never land beyond
        // the end of out.
        const int n = std::min(4, count - i);
        // The quick path loads two texels as eight bytes, which is right only for four-byte
        // texels.
        if (inRange == 15 && m_rgba)
        {
            const __m128i x0 = _mm_srai_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(ix)), 8);
            const __m128i y0 = _mm_srai_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(iy)), 8);
            // The comparison with lastX and lastY is strict because the neighbours at x0 + 1 and
            // y0 + 1 are read as well.
            const __m128i inside =
                _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(x0, minusOne), _mm_cmplt_epi32(x0, lastX)),
                              _mm_and_si128(_mm_cmpgt_epi32(y0, minusOne), _mm_cmplt_epi32(y0, lastY)));
            if (_mm_movemask_ps(_mm_castsi128_ps(inside)) == 15)
            {
                // All four squares of texels lie inside: no wrap, and each row's two texels are
                // neighbours in memory, loaded and weighted together.
                for (int k = 0; k < n; ++k)
                {
                    const int tx = ix[k] & 255, ty = iy[k] & 255;
                    const uint8_t* at =
                        m_texels + (static_cast<size_t>(iy[k] >> 8) * static_cast<size_t>(m_width) +
                                    static_cast<size_t>(ix[k] >> 8)) *
                                       4;
                    // The low four lanes weight the left texel's channels and the high four the
                    // right one's; adding the upper half to the lower then gives the mix.
                    const __m128i w = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - tx)),
                                                         _mm_set1_epi16(static_cast<short>(tx)));
                    const __m128i top = _mm_mullo_epi16(
                        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero), w);
                    const __m128i bottom = _mm_mullo_epi16(
                        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + rowBytes)),
                                          zero),
                        w);
                    // Each sum is at most 255 * 256, so it fits an unsigned 16-bit lane.
                    const __m128i topSum = _mm_add_epi16(top, _mm_srli_si128(top, 8));
                    const __m128i bottomSum = _mm_add_epi16(bottom, _mm_srli_si128(bottom, 8));
                    // Widening with zeros treats the sums as unsigned; a sum above 32767 would
                    // turn negative under a signed conversion.
                    const __m128 sum =
                        _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(topSum, zero)),
                                              _mm_set1_ps(static_cast<float>(256 - ty))),
                                   _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(bottomSum, zero)),
                                              _mm_set1_ps(static_cast<float>(ty))));
                    alignas(16) float o[4];
                    _mm_store_ps(o, _mm_mul_ps(_mm_mul_ps(sum, scale), inv255));
                    out[i + k] = {o[0], o[1], o[2], o[3]};
                }
                continue;
            }
        }
        for (int k = 0; k < n; ++k)
        {
            if (inRange & (1 << k))
                one(ix[k], iy[k], out[i + k]);
            else
                out[i + k] = Sample({p[k][0], p[k][1]});
        }
    }
#else
    for (int i = 0; i < count; ++i)
    {
        const float* p = uv + static_cast<std::ptrdiff_t>(i) * stride;
        const float fx = p[0] * sx - 128.f, fy = p[1] * sy - 128.f;
        if (std::fabs(fx) < Limit && std::fabs(fy) < Limit)
            one(static_cast<int>(std::lrint(fx)), static_cast<int>(std::lrint(fy)), out[i]);
        else
            out[i] = Sample({p[0], p[1]});
    }
#endif
}

} // namespace engine
