#pragma once

#include "economy/declaring/BaseParameters.h"
#include "engine/object/Ref.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class World;

/// The global set the world owns: "VideoGoldMultiplier" = 1, "VideoSpeedMultiplier" = 1 and
/// "CostReducer" = 0, all settable Parameters, in this order.
class Parameters : public BaseParameters
{
  public:
    static constexpr const char* FullName = "Velmar.Parameters";
    /// The set's display name.
    static constexpr const char* Name = "Global Parameters";

    static DeclarationList Declarations();
    const char* ClassName() const override { return FullName; }

    /// The owning world (set by the world when it wakes); null when none or destroyed.
    World* GetWorld() const { return m_world.Get(); }
    void SetWorld(World* world);

    static void RegisterFields(engine::TypeBuilder<Parameters>& t);

  private:
    engine::Ref<World> m_world;
};

} // namespace Velmar
