#pragma once

#include "engine/object/Transform.h"
#include "toolkit/components/QuickAnimBase.h"
#include <optional>

namespace TamselExtra
{

/// Spins the object about an axis at a steady speed.
class Spinner : public QuickAnimBase
{
  public:
    engine::Vector3 axis{0.f, 0.f, 1.f};
    /// Degrees per second.
    float speed = 90.f;
    /// The object's own axes (Self) or the world's.
    engine::Space space = engine::Space::Self;
    engine::Vector3 cachedEul;

    static void RegisterFields(engine::TypeBuilder<Spinner>& t);

  protected:
    void Begin() override;
    void Revert() override;
    void DoAnim() override;
};

} // namespace TamselExtra
