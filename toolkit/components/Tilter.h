#pragma once

#include "engine/math/Vector3.h"
#include "toolkit/components/QuickAnimBase.h"
#include <optional>

namespace TamselExtra
{

/// Rocks the local Euler angles about an axis along a sine.
class Tilter : public QuickAnimBase
{
  public:
    engine::Vector3 axis{0.f, 0.f, 1.f};
    /// Degrees at the extremes.
    float range = 10.f;
    /// Degrees of sine phase per second.
    float speed = 30.f;
    /// Scale the swing by the ease curve at t times easeTimeMult.
    bool easing = false;
    float easeTimeMult = 4.f;
    engine::Vector3 cachedEul;
    float t = 0.f;

    static void RegisterFields(engine::TypeBuilder<Tilter>& t);

  protected:
    void Begin() override;
    void Revert() override;
    void DoAnim() override;
};

} // namespace TamselExtra
