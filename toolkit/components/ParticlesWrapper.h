#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Tells when one particle system has stopped, has died out (child systems included) or has just
/// emitted a particle.
class ParticlesWrapper : public engine::Component
{
  public:
    using PSEvent = engine::SceneEvent<engine::ParticleSystem*>;
    using PSAction = std::function<void(engine::ParticleSystem*)>;
    using EmitAction = std::function<void(engine::ParticleSystem*, const engine::Particle&)>;

    engine::Ref<engine::ParticleSystem> ps;
    /// When enabled, starts the completion and stop waits with the two events below.
    bool autoEvents = false;
    PSEvent onComplete;
    PSEvent onStop;

    void Play();
    /// Waits until ps and its child systems have no live particle left, then calls action(ps).
    engine::RoutineHandle OnComplete(PSAction action = nullptr);
    /// Waits until ps reports stopped, then calls action(ps).
    engine::RoutineHandle OnStop(PSAction action = nullptr);
    /// Reports each newly born particle (only the newest of a frame's births) while ps emits.
    engine::RoutineHandle OnEmit(EmitAction action);

    static void RegisterFields(engine::TypeBuilder<ParticlesWrapper>& t);

  protected:
    void OnEnable() override;

  private:
    engine::Routine EmitRoutine(EmitAction action);
};

} // namespace TamselExtra
