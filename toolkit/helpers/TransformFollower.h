#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Copies a target's pose onto its own transform every frame.
class TransformFollower : public engine::Component
{
  public:
    /// The transform followed; nothing happens while it is missing.
    engine::Ref<engine::Transform> target;
    /// Copy local values instead of world ones.
    bool localSpace = false;
    /// Copy the position.
    bool position = true;
    /// Copy the rotation.
    bool rotation = false;
    /// Copy the local scale (in either space).
    bool scale = false;

    static void RegisterFields(engine::TypeBuilder<TransformFollower>& t);

  protected:
    void OnUpdate() override;
};

} // namespace TamselExtra
