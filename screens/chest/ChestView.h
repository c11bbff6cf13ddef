#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// A 3D chest: it idles until Open plays its opening.
class ChestView : public engine::Component
{
  public:
    void Open();

    static void RegisterFields(engine::TypeBuilder<ChestView>& t);

    engine::Ref<engine::Animator> idleAnim;
    engine::Ref<engine::Animator> openAnim;

  protected:
    /// The opening holds at its first pose whenever the chest shows.
    void OnEnable() override;
};
