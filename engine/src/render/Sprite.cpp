/*
 * Describes a rectangle of a texture with a pivot and a scale, and converts that rectangle from
 * texels to world units and to 0..1 texture coordinates.
 */
#include "engine/render/Sprite.h"

#include "RenderAssets.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine
{

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit)
{
    auto* s = new Sprite();
    s->m_texture = texture;
    s->m_rect = rect;
    s->m_pivot = pivot;
    // A zero, negative or NaN scale becomes 100, so WorldSize never divides by zero.
    s->m_pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    render_detail::TrackAsset(s);
    return s;
}

Vector2 Sprite::WorldSize() const
{
    return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit};
}

void Sprite::SetBorder(Vector4 border)
{
    m_border = {std::max(border.x, 0.f), std::max(border.y, 0.f), std::max(border.z, 0.f),
                std::max(border.w, 0.f)};
}

Rect Sprite::TextureCoordinateRect() const
{
    const Texture2D* t = m_texture.Get();
    // Without a texture there is no size to divide by, so the full range is returned.
    if (!t)
        return {0.f, 0.f, 1.f, 1.f};
    const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

} // namespace engine
