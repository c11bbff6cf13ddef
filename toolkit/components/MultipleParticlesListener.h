#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Tells when a set of particle systems has died out or stopped, system by system or as one group
/// (the group's events carry no system).
class MultipleParticlesListener : public engine::Component
{
  public:
    using PSEvent = engine::SceneEvent<engine::ParticleSystem*>;

    bool autoSearchOnEnable = false;
    bool autoSearchOnce = false;
    /// The search keeps only systems that lie below no other system of the list.
    bool autoSearchOnlyRoots = true;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    bool grouped = false;
    PSEvent onComplete;
    PSEvent onStop;
    /// A search has run.
    bool autoSearched = false;

    /// Fills `particles` with every system on the object and below it, inactive ones included.
    void AutoSearch();

    static void RegisterFields(engine::TypeBuilder<MultipleParticlesListener>& t);

  protected:
    void OnEnable() override;
};

} // namespace TamselExtra
