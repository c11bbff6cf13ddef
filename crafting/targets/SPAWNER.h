#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/math/Random.h"
#include "engine/motion/AnimationAssets.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// The crowd behind a throwing range: every one to three seconds one of `characters` walks in from
/// the spawner's position, a little to the side and turned a little. The first half of the list walks
/// with `F_anim`, the rest with `M_anim`.
class SPAWNER : public engine::Component
{
  public:
    /// Templates of the crowd's characters; each root carries an `Animator`.
    std::vector<engine::TemplateRef> characters;
    /// Controller of the first half of `characters`.
    engine::Ref<engine::AnimatorControllerAsset> F_anim;
    /// Controller of the second half.
    engine::Ref<engine::AnimatorControllerAsset> M_anim;
    /// Seconds of scaled time until the next spawn.
    float randomTime = 0.f;
    /// Seconds of scaled time since the last spawn.
    float timeCounter = 0.f;
    /// Largest turn about the up axis of a spawned character, degrees either way.
    float deviation = 0.f;

    /// The controller character `index` walks with (null before creation or when unset).
    engine::AnimatorControllerAsset* ControllerFor(size_t index) const;

    static void RegisterFields(engine::TypeBuilder<SPAWNER>& t);

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void Spawn();

    // Templates are documents, not live objects: the controller chosen for each entry at creation is
    // given to every instance of it.
    std::vector<engine::Ref<engine::AnimatorControllerAsset>> m_controllers;
    // Its own generator, so a crowd walks the same way on every run of the virtual clock.
    engine::Random m_random{0x5eedu};
};
