#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine
{

template <typename T> class TypeBuilder;

/// Base of the 2D collision shapes, which lie in their object's x-y plane. There are no 2D dynamics:
/// after each physics step the enabled colliders' world boxes are tested for overlap (layer matrix of
/// Physics2D applied, colliders of one object never pair) and the pairs give enter, stay and exit
/// notices to the ICollision2DListener and ITrigger2DListener components of both objects (a pair with
/// a trigger is a trigger pair).
class Collider2D : public Component
{
  public:
    /// Shape centre in the object's x-y plane, before scaling (default zero).
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset) { m_offset = offset; }
    /// Trigger colliders only report overlaps (default false).
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }

    /// World-space box around the shape (zero depth, at the transform's depth).
    virtual Bounds WorldBounds() const;

    /// Registers the content fields shared by every 2D collider.
    static void RegisterFields(TypeBuilder<Collider2D>& type);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector2 m_offset;
    bool m_isTrigger = false;
};

} // namespace engine
