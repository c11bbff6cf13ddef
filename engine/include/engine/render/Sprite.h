#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"

namespace engine
{

class Texture2D;

/// A rectangle of a texture with a pivot and a world size (pixels per unit). An asset.
class Sprite : public Asset
{
  public:
    /// A sprite over rect (texels) of texture, pivot normalised in the rect (0.5, 0.5 = centre).
    static Sprite* Create(Texture2D* texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = 100.f);

    /// The texture (null once it is destroyed).
    Texture2D* GetTexture() const { return m_texture.Get(); }
    /// Rectangle in texels of the texture.
    const Rect& GetRect() const { return m_rect; }
    /// Pivot, normalised in the rect.
    Vector2 Pivot() const { return m_pivot; }
    /// Texels per world unit.
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    /// Size in world units (rect size / pixels per unit).
    Vector2 WorldSize() const;
    /// The rect as texture coordinates (0..1).
    Rect TextureCoordinateRect() const;
    /// Nine-slice border in texels inside the rect: left, bottom, right, top (zero: none).
    Vector4 Border() const { return m_border; }
    /// Sets the border; negative sides become 0.
    void SetBorder(Vector4 border);

  private:
    Sprite() = default;

    Ref<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.f;
    Vector4 m_border{};
};

} // namespace engine
