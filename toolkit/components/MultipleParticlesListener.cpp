/*
 * Watches a list of particle systems and raises onComplete when they have no live particles and
 * onStop when they report stopped. Enabling may first refill the list by a search, then starts two
 * waits for the whole group or two for each system. The two waits are independent, so neither
 * event relies on the other having been raised.
 */
#include "toolkit/components/MultipleParticlesListener.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/Transform.h"
#include "toolkit/helpers/ObjectExtensions.h"

#include <algorithm>

namespace TamselExtra
{
namespace
{
// An empty reference counts as not alive, so a missing system cannot hold up the group.
bool AnyAlive(const std::vector<engine::Ref<engine::ParticleSystem>>& systems)
{
    return std::any_of(systems.begin(), systems.end(),
                       [](const engine::Ref<engine::ParticleSystem>& p) { return p && p->IsAlive(true); });
}

// An empty reference counts as stopped, for the same reason.
bool AllStopped(const std::vector<engine::Ref<engine::ParticleSystem>>& systems)
{
    return std::all_of(systems.begin(), systems.end(),
                       [](const engine::Ref<engine::ParticleSystem>& p) { return !p || p->IsStopped(); });
}
} // namespace

void MultipleParticlesListener::RegisterFields(engine::TypeBuilder<MultipleParticlesListener>& t)
{
    t.Field("autoSearchOnEnable", &MultipleParticlesListener::autoSearchOnEnable);
    t.Field("autoSearchOnce", &MultipleParticlesListener::autoSearchOnce);
    t.Field("autoSearchOnlyRoots", &MultipleParticlesListener::autoSearchOnlyRoots);
    t.Field("particles", &MultipleParticlesListener::particles);
    t.Field("grouped", &MultipleParticlesListener::grouped);
    t.Field("onComplete", &MultipleParticlesListener::onComplete);
    t.Field("onStop", &MultipleParticlesListener::onStop);
    t.Field("autoSearched", &MultipleParticlesListener::autoSearched);
    t.Method("AutoSearch", &MultipleParticlesListener::AutoSearch);
}

// Replaces the list, so entries that were set by hand are lost.
void MultipleParticlesListener::AutoSearch()
{
    particles.clear();
    const std::vector<engine::ParticleSystem*> found =
        GetSceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
    for (engine::ParticleSystem* p : found)
    {
        if (autoSearchOnlyRoots)
        {
            const engine::Transform* self = p->GetTransform();
            // A system is dropped if another found system sits on an object above it: in a chain
            // A, B, C only A stays. Systems sharing one object do not rule each other out.
            const bool below = std::any_of(found.begin(), found.end(),
                                           [&](const engine::ParticleSystem* other)
                                           {
                                               return other != p &&
                                                      other->GetSceneObject() != p->GetSceneObject() &&
                                                      self->IsChildOf(other->GetTransform());
                                           });
            if (below)
                continue;
        }
        particles.emplace_back(p);
    }
}

void MultipleParticlesListener::OnEnable()
{
    // With autoSearchOnce, only the first search made here runs; a direct AutoSearch call does not
    // set the flag.
    if (autoSearchOnEnable && (!autoSearchOnce || !autoSearched))
    {
        AutoSearch();
        autoSearched = true;
    }
    // Needed because both group conditions hold for an empty list, which would raise the events
    // with nothing to watch.
    if (particles.empty())
        return;
    if (grouped)
    {
        // The waits hold their own copy, so refilling the list later does not change what they
        // watch.
        const auto systems = particles;
        ObjectExtensions::KRVAWait(this, engine::WaitUntil([systems] { return !AnyAlive(systems); }),
                                   [this] { onComplete.Invoke(nullptr); });
        ObjectExtensions::KRVAWait(this, engine::WaitUntil([systems] { return AllStopped(systems); }),
                                   [this] { onStop.Invoke(nullptr); });
        return;
    }
    for (const engine::Ref<engine::ParticleSystem>& p : particles)
    {
        // A system that is already dead or gone meets the condition on the first check. If it is
        // gone, the event carries null.
        ObjectExtensions::KRVAWait(this, engine::WaitUntil([p] { return !p || !p->IsAlive(true); }),
                                   [this, p] { onComplete.Invoke(p.Get()); });
        ObjectExtensions::KRVAWait(this, engine::WaitUntil([p] { return !p || p->IsStopped(); }),
                                   [this, p] { onStop.Invoke(p.Get()); });
    }
}

} // namespace TamselExtra
