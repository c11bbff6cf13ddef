/*
 * Moves pixel data in and out of a texture held in memory: single texels, whole arrays, raw bytes,
 * encoded images and the current render target. The creators hand each new texture to
 * render_detail::TrackAsset. SetPixels, SetPixels32 and LoadRawTextureData demand an exact size,
 * and otherwise log an error and leave the texels as they were. Colours are stored as bytes, so a
 * float colour loses precision on the way, and a three-byte format drops alpha on writing and
 * reports 255 on reading.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/JpegCodec.h"

#include "RenderAssets.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{

Texture2D* Texture2D::Create(int width, int height, TextureFormat format)
{
    if (width < 0 || height < 0)
        Console::LogWarning(
            engine::Format("Texture2D: negative size {0}x{1}, using at least 1x1", width, height));
    auto* t = new Texture2D(width, height, format);
    render_detail::TrackAsset(t);
    return t;
}

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain)
{
    Texture2D* t = Create(width, height, format);
    t->m_mipChain = mipChain;
    return t;
}

Texture2D* Texture2D::Copy(const Texture2D& source)
{
    Texture2D* t = Create(source.Width(), source.Height(), source.Format(), source.m_mipChain);
    // The new texture has the source's size and format, so the bytes fit exactly.
    std::copy(source.RawData(), source.RawData() + source.RawSize(), t->RawData());
    t->SetFilterMode(source.GetFilterMode());
    t->SetWrapMode(source.GetWrapMode());
    t->m_readable = source.m_readable;
    return t;
}

bool Texture2D::LoadRawTextureData(std::span<const uint8_t> data)
{
    // The data must be the whole texture without row padding: a 4x2 texture of four-byte texels
    // takes exactly 32 bytes.
    if (data.size() != RawSize())
    {
        Console::LogError(engine::Format("Texture2D.LoadRawTextureData: {0} bytes given, {1}x{2} needs {3}",
                                         data.size(), Width(), Height(), RawSize()));
        return false;
    }
    std::copy(data.begin(), data.end(), RawData());
    return true;
}

Color Texture2D::GetPixel(int x, int y) const
{
    // Clamping first keeps the wrap mode out of the lookup: x = -1 reads column 0 even when the
    // texture repeats.
    const Color32 c = Texture::Texel(std::clamp(x, 0, m_width - 1), std::clamp(y, 0, m_height - 1));
    return c;
}

void Texture2D::SetPixel(int x, int y, const Color& color)
{
    // Writes outside the texture are dropped, whereas GetPixel clamps to the nearest edge texel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const Color32 c(color);
    const int bpp = BytesPerTexel();
    uint8_t* p = m_texels.data() + (static_cast<size_t>(y) * m_width + x) * bpp;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    if (bpp == 4)
        p[3] = c.a;
}

Color Texture2D::GetPixelBilinear(float u, float v) const
{
    const FilterMode keep = m_filter;
    auto* self = const_cast<Texture2D*>(this);
    // Sample reads the filter from the object, so it is switched for one call and then restored.
    // The texture does change during this const method, so no other thread may sample it
    // meanwhile.
    self->m_filter = FilterMode::Bilinear;
    const Color c = Sample({u, v});
    self->m_filter = keep;
    return c;
}

std::vector<Color> Texture2D::GetPixels() const
{
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(m_width) * m_height);
    for (const Color32& c : GetPixels32())
        out.push_back(c);
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors)
{
    if (colors.size() != static_cast<size_t>(m_width) * m_height)
    {
        Console::LogError(engine::Format("Texture2D.SetPixels: {0} colours for {1} texels", colors.size(),
                                         static_cast<size_t>(m_width) * m_height));
        return;
    }
    std::vector<Color32> c32(colors.begin(), colors.end());
    SetPixels32(c32);
}

std::vector<Color32> Texture2D::GetPixels32() const
{
    std::vector<Color32> out(static_cast<size_t>(m_width) * m_height);
    const int bpp = BytesPerTexel();
    for (size_t i = 0; i < out.size(); ++i)
    {
        const uint8_t* p = m_texels.data() + i * bpp;
        out[i] = {p[0], p[1], p[2], bpp == 4 ? p[3] : uint8_t(255)};
    }
    return out;
}

void Texture2D::SetPixels32(std::span<const Color32> colors)
{
    if (colors.size() != static_cast<size_t>(m_width) * m_height)
    {
        Console::LogError(engine::Format("Texture2D.SetPixels32: {0} colours for {1} texels", colors.size(),
                                         static_cast<size_t>(m_width) * m_height));
        return;
    }
    const int bpp = BytesPerTexel();
    for (size_t i = 0; i < colors.size(); ++i)
    {
        uint8_t* p = m_texels.data() + i * bpp;
        p[0] = colors[i].r;
        p[1] = colors[i].g;
        p[2] = colors[i].b;
        if (bpp == 4)
            p[3] = colors[i].a;
    }
}

void Texture2D::Fill(const Color32& color)
{
    std::vector<Color32> all(static_cast<size_t>(m_width) * m_height, color);
    SetPixels32(all);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format)
{
    // Clears every texel to zero, even when the size stays the same; the filter and wrap modes are
    // left as they are.
    Allocate(width, height, format);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY)
{
    const RenderTexture* src = RenderTexture::Active();
    if (!src)
    {
        // With no active render texture the screen is read, and a stale one is rendered first so
        // that the pixels belong to the current frame.
        if (Graphics::IsScreenStale())
            Graphics::RenderFrame();
        src = Graphics::Screen();
    }
    // The corner is rounded down but the size is cut off: x = -0.5 starts at column -1, and a
    // width of 2.9 reads two columns.
    const int sx = static_cast<int>(std::floor(source.x));
    const int sy = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    const int bpp = BytesPerTexel();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int rx = sx + x, ry = sy + y, dx = destX + x, dy = destY + y;
            // Each pixel is tested against both images, so a rectangle that is partly outside
            // still copies the overlap and leaves the other destination texels untouched.
            if (rx < 0 || ry < 0 || rx >= src->Width() || ry >= src->Height() || dx < 0 || dy < 0 ||
                dx >= m_width || dy >= m_height)
                continue;
            const Color32 c = src->GetTexel(rx, ry);
            uint8_t* p = m_texels.data() + (static_cast<size_t>(dy) * m_width + dx) * bpp;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            if (bpp == 4)
                p[3] = c.a;
        }
}

std::vector<uint8_t> Texture2D::EncodeToPng() const
{
    PngImage image;
    image.width = m_width;
    image.height = m_height;
    // The channel count equals the bytes per texel, so the stored bytes can be passed on without
    // conversion.
    image.channels = BytesPerTexel();
    image.pixels = m_texels;
    return PngCodec::Encode(image);
}

bool Texture2D::LoadImage(std::span<const uint8_t> pngBytes)
{
    PngImage image;
    // The format is chosen from the bytes themselves, with PNG as the fallback. Decoding goes into
    // a separate image, so a failure leaves this texture unchanged.
    const bool decoded = JpegCodec::LooksLikeJpeg(pngBytes) ? JpegCodec::Decode(pngBytes, image)
                                                            : PngCodec::Decode(pngBytes, image);
    if (!decoded)
        return false;
    // The texture takes on the image's size and becomes RGBA8, whatever its format was before.
    Allocate(image.width, image.height, TextureFormat::RGBA8);
    // The length comes from this texture, so the decoder has to deliver four bytes per pixel.
    std::memcpy(m_texels.data(), image.pixels.data(), m_texels.size());
    return true;
}

} // namespace engine
