#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/shop/ButtonUnlockRandom.h"

/// Placed on a content grid: hands the grid to its roulette button whenever it is enabled.
class AssignToButtonUnlockRandom : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<AssignToButtonUnlockRandom>& t);

    engine::Ref<ButtonUnlockRandom> buttonUnlockRandom;

  protected:
    void OnEnable() override;
};
