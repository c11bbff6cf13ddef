/*
 * Edits pixels on a private RGBA8 copy of a texture, so the source itself is not written. The
 * constructor fills the copy, GetPixel and SetPixel address its raw bytes by index, and Apply
 * passes written bytes on; SetPixel does not call it, so a run of single writes needs one Apply at
 * the end.
 */
#include "core/imaging/Texture2DEditHelper.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

Texture2DEditHelper::Texture2DEditHelper(const engine::Texture2D& source)
    : m_width(source.Width()), m_height(source.Height())
{
    engine::Texture2D* copy = engine::Texture2D::Create(m_width, m_height, engine::TextureFormat::RGBA8);
    copy->SetPixels32(source.GetPixels32());
    copy->Apply();
    m_texture = copy;
}

Texture2DEditHelper::~Texture2DEditHelper()
{
    if (engine::Texture2D* t = m_texture.Get())
        engine::Object::Destroy(t);
}

engine::Color32 Texture2DEditHelper::GetPixel(int index) const
{
    const engine::Texture2D* t = m_texture.Get();
    if (!t || !CheckValidPos(index))
        return {0, 0, 0, 0};
    // Four bytes per pixel; the index is widened first so that the byte offset is not computed in
    // int.
    const uint8_t* p = t->RawData() + static_cast<size_t>(index) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture2DEditHelper::SetPixel(int index, engine::Color32 color)
{
    engine::Texture2D* t = m_texture.Get();
    if (!t || !CheckValidPos(index))
        return;
    uint8_t* p = t->RawData() + static_cast<size_t>(index) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Texture2DEditHelper::FillColor(const engine::Color& color)
{
    // The clamp keeps the result within a byte: 0.5 gives 127.5, which lround takes to 128, and
    // 1.5 gives 255.
    const auto to8 = [](float c)
    { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); };
    const engine::Color32 c{to8(color.r), to8(color.g), to8(color.b), to8(color.a)};
    for (int i = 0; i < Count(); ++i)
        SetPixel(i, c);
    Apply();
}

void Texture2DEditHelper::Apply()
{
    if (engine::Texture2D* t = m_texture.Get())
        t->Apply();
}

engine::Vector2Int Texture2DEditHelper::IndexToPos(int index) const
{
    if (m_width <= 0)
        return {0, 0};
    // Floor, because integer division truncates toward zero: with width 4, index -1 gives y = -1
    // and x = -1 + 4 = 3.
    const int y = static_cast<int>(std::floor(static_cast<double>(index) / m_width));
    return {index - y * m_width, y};
}
