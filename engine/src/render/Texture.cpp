#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine
{

Texture::Texture(int width, int height, TextureFormat format)
{
    Allocate(width, height, format);
}

void Texture::Allocate(int width, int height, TextureFormat format)
{
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_format = format;
    m_texels.assign(static_cast<size_t>(m_width) * m_height * BytesPerTexel(), 0);
}

namespace
{
int Wrap(int i, int size, WrapMode mode)
{
    switch (mode)
    {
    case WrapMode::Clamp:
        return std::clamp(i, 0, size - 1);
    case WrapMode::Mirror:
    {
        const int period = size * 2;
        int m = i % period;
        if (m < 0)
            m += period;
        return m < size ? m : period - 1 - m;
    }
    case WrapMode::Repeat:
    default:
    {
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    }
}
constexpr float Inv255 = 1.f / 255.f;
} // namespace

Color32 Texture::Texel(int x, int y) const
{
    x = Wrap(x, m_width, m_wrap);
    y = Wrap(y, m_height, m_wrap);
    const int bpp = BytesPerTexel();
    const uint8_t* p = m_texels.data() + (static_cast<size_t>(y) * m_width + x) * bpp;
    return {p[0], p[1], p[2], bpp == 4 ? p[3] : uint8_t(255)};
}

Color Texture::Sample(Vector2 uv) const
{
    if (m_texels.empty())
        return Color::White();
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y))
        uv = {0.f, 0.f};
    if (m_filter == FilterMode::Point)
    {
        const Color32 t = Texel(static_cast<int>(std::floor(uv.x * m_width)),
                                static_cast<int>(std::floor(uv.y * m_height)));
        return {t.r * Inv255, t.g * Inv255, t.b * Inv255, t.a * Inv255};
    }
    // Texel centres sit at half-integers, as on graphics hardware.
    const float fx = uv.x * m_width - 0.5f;
    const float fy = uv.y * m_height - 0.5f;
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    const Color32 a = Texel(x0, y0);
    const Color32 b = Texel(x0 + 1, y0);
    const Color32 c = Texel(x0, y0 + 1);
    const Color32 d = Texel(x0 + 1, y0 + 1);
    const float wa = (1 - tx) * (1 - ty) * Inv255;
    const float wb = tx * (1 - ty) * Inv255;
    const float wc = (1 - tx) * ty * Inv255;
    const float wd = tx * ty * Inv255;
    return {a.r * wa + b.r * wb + c.r * wc + d.r * wd, a.g * wa + b.g * wb + c.g * wc + d.g * wd,
            a.b * wa + b.b * wb + c.b * wc + d.b * wd, a.a * wa + b.a * wb + c.a * wc + d.a * wd};
}

} // namespace engine
