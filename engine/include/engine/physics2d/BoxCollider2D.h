#pragma once

#include "engine/physics2d/Collider2D.h"

#include <array>

namespace engine
{

/// A rectangle in the object's x-y plane centred on the offset. With auto-tiling and a sprite renderer
/// on the same object, the renderer's drawn size replaces the own size.
class BoxCollider2D : public Collider2D
{
  public:
    /// Own size in the object's space before scaling (default (1, 1)).
    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    /// Follow the sprite renderer's drawn size (default false).
    bool AutoTiling() const { return m_autoTiling; }
    void SetAutoTiling(bool autoTiling) { m_autoTiling = autoTiling; }

    /// The size in use: the sprite renderer's drawn size under auto-tiling, else Size().
    Vector2 EffectiveSize() const;
    /// The four corners in the object's space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> LocalCorners() const;

    Bounds WorldBounds() const override;

    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<BoxCollider2D>& type);

  private:
    Vector2 m_size{1.f, 1.f};
    bool m_autoTiling = false;
};

} // namespace engine
