#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
class MeshFilter;
template <typename T> class TypeBuilder;
} // namespace engine

namespace VertexAnimation
{

/// Gives each copy of a vertex-animated mesh its own phase: an offset in the z of texture channel 3.
class VertexAnimationShifter : public engine::Component
{
  public:
    /// The mesh filter of this object (found on the object when not set).
    engine::Ref<engine::MeshFilter> filter;
    /// The phase offset; 0 or less picks a random one in 0..999.
    int offset = 0;

    /// Writes value into the z of every channel-3 entry of the object's own mesh copy.
    void SetOffset(int value);

    static void RegisterFields(engine::TypeBuilder<VertexAnimationShifter>& t);

  protected:
    void OnCreate() override;
};

} // namespace VertexAnimation
