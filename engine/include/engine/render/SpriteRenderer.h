#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

namespace engine
{

class Sprite;

/// Draws a sprite as a quad in the object's x-y plane (its world size from pixels per unit, placed by
/// its pivot) tinted by a colour, with the "Sprites/Default" material unless another is set.
class SpriteRenderer : public Renderer
{
  public:
    ~SpriteRenderer() override;

    /// The sprite (null when none or destroyed).
    Sprite* GetSprite() const;
    /// Sets the sprite.
    void SetSprite(Sprite* sprite);
    /// Tint multiplied into the sprite's texels (through the vertex colours).
    const engine::Color& Color() const { return m_color; }
    /// Sets the tint.
    void SetColor(const engine::Color& color) { m_color = color; }

    /// Size of the drawn quad in the object's space (the sprite's world size; zero without a sprite).
    Vector2 DrawnSize() const;

    /// The sprite's quad; null without a sprite.
    const Mesh* DrawMesh(Matrix4x4& localToWorld) override;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    Ref<Sprite> m_sprite;
    engine::Color m_color = engine::Color::White();
    Ref<Mesh> m_quad;
    Ref<Material> m_defaultMaterial;
};

} // namespace engine
