/*
 * Offers waits on one particle system: for its particles to die out, for it to stop, and for each
 * birth while it emits. OnComplete and OnStop hand a condition and a callback to a shared wait
 * helper, while OnEmit runs a routine that polls once per frame. With autoEvents set, enabling
 * starts the first two waits and forwards them to the bound events.
 */
#include "toolkit/components/ParticlesWrapper.h"

#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"
#include "toolkit/helpers/ObjectExtensions.h"

#include <optional>
#include <vector>

namespace TamselExtra
{

void ParticlesWrapper::RegisterFields(engine::TypeBuilder<ParticlesWrapper>& t)
{
    t.Field("ps", &ParticlesWrapper::ps);
    t.Field("autoEvents", &ParticlesWrapper::autoEvents);
    t.Field("onComplete", &ParticlesWrapper::onComplete);
    t.Field("onStop", &ParticlesWrapper::onStop);
    t.Method("Play", &ParticlesWrapper::Play);
}

void ParticlesWrapper::OnEnable()
{
    if (!autoEvents)
        return;
    OnComplete([this](engine::ParticleSystem* p) { onComplete.Invoke(p); });
    OnStop([this](engine::ParticleSystem* p) { onStop.Invoke(p); });
}

void ParticlesWrapper::Play()
{
    if (engine::ParticleSystem* p = ps.Get())
        p->Play();
}

engine::RoutineHandle ParticlesWrapper::OnComplete(PSAction action)
{
    // The wait keeps its own reference, so assigning another system to ps does not redirect it.
    const engine::Ref<engine::ParticleSystem> system = ps;
    return ObjectExtensions::KRVAWait(this,
                                      engine::WaitUntil(
                                          [system]
                                          {
                                              const engine::ParticleSystem* p = system.Get();
                                              // A missing system ends the wait too, so the action
                                              // must accept null.
                                              return !p || !p->IsAlive(true);
                                          }),
                                      [system, action]
                                      {
                                          if (action)
                                              action(system.Get());
                                      });
}

engine::RoutineHandle ParticlesWrapper::OnStop(PSAction action)
{
    const engine::Ref<engine::ParticleSystem> system = ps;
    return ObjectExtensions::KRVAWait(this,
                                      engine::WaitUntil(
                                          [system]
                                          {
                                              const engine::ParticleSystem* p = system.Get();
                                              return !p || p->IsStopped();
                                          }),
                                      [system, action]
                                      {
                                          if (action)
                                              action(system.Get());
                                      });
}

engine::RoutineHandle ParticlesWrapper::OnEmit(EmitAction action)
{
    // With nothing to watch or nobody to tell, no routine starts and the handle is empty.
    if (!ps || !action)
        return {};
    return StartRoutine(EmitRoutine(std::move(action)));
}

engine::Routine ParticlesWrapper::EmitRoutine(EmitAction action)
{
    const engine::Ref<engine::ParticleSystem> system = ps;
    // OnEmit may be called before the system plays, so the routine first waits for emission; a
    // system that goes away also ends this wait.
    co_await engine::WaitUntil(
        [system]
        {
            const engine::ParticleSystem* p = system.Get();
            return !p || p->IsEmitting();
        });
    // Taken as the baseline, so particles already present do not count as a change on the first
    // pass.
    size_t previous = system ? system->ParticleCount() : 0;
    std::optional<uint64_t> lastReported;
    std::vector<engine::Particle> one;
    // The reference is resolved anew each frame, and the routine ends once the system is gone or
    // no longer emits.
    while (engine::ParticleSystem* p = system.Get())
    {
        if (!p->IsEmitting())
            break;
        const size_t n = p->ParticleCount();
        // Reads just the last particle, at index n - 1; the check on n keeps that index from
        // wrapping around at 0.
        if (n > 0 && p->GetParticles(one, 1, n - 1) == 1)
        {
            const engine::Particle& particle = one.front();
            const uint64_t hash = particle.Hash();
            // A report needs a changed count, a particle other than the last one reported, and an
            // age of at most one frame. With a start lifetime of 2 s and a frame of 0.02 s, at
            // least 1.98 s must remain.
            if (n != previous && lastReported != hash &&
                particle.remainingLifetime >= particle.startLifetime - engine::Time::DeltaTime())
            {
                lastReported = hash;
                action(p, particle);
            }
        }
        // Updated even when nothing was reported, so each frame is compared with the one before
        // it.
        previous = n;
        co_await engine::WaitForNextFrame{};
    }
}

} // namespace TamselExtra
