#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine
{

/// A texture (a render target, a downloaded picture) drawn over the rectangle through a uv rectangle.
class RawImage : public Graphic
{
  public:
    /// The texture (null: a plain rectangle in the colour).
    Texture* GetTexture() const { return m_texture; }
    void SetTexture(Texture* texture);
    /// The part of the texture shown, texture coordinates (may exceed 0..1 to repeat).
    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv);

    Texture* MainTexture() const override { return m_texture; }

    static void RegisterFields(TypeBuilder<RawImage>& t);

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;

  private:
    Texture* m_texture = nullptr;
    Rect m_uvRect{0.f, 0.f, 1.f, 1.f};
};

} // namespace engine
