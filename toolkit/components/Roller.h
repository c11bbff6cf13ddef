#pragma once

#include "engine/math/Vector3.h"
#include "engine/motion/Easing.h"
#include "toolkit/components/TweenAnimBase.h"

namespace TamselExtra
{

/// Turns the object by `angle`, pauses, and turns further, `loopCount` times (-1: forever).
class Roller : public TweenAnimBase
{
  public:
    engine::Vector3 angle{0.f, 0.f, 360.f};
    float singleDuration = 1.f;
    float interval = 1.f;
    int loopCount = -1;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::Vector3 cachedEul;

    static void RegisterFields(engine::TypeBuilder<Roller>& t);

  protected:
    void Begin() override;
    void Revert() override;
};

} // namespace TamselExtra
