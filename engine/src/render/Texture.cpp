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

int Texture::WrapIndex(int i, int size, WrapMode mode)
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
    constexpr float Limit = 1 << 30;
    const Color32 t = Texel(static_cast<int>(std::floor(std::clamp(uv.x * m_width, -Limit, Limit))),
                            static_cast<int>(std::floor(std::clamp(uv.y * m_height, -Limit, Limit))));
    return {t.r * Inv255, t.g * Inv255, t.b * Inv255, t.a * Inv255};
}

} // namespace engine
