#pragma once

#include "engine/math/Vector3.h"
#include "toolkit/components/TweenAnimBase.h"

#include <optional>

namespace TamselExtra
{

/// Glides the local position to an offset point (or, with `from`, from it back to where it was).
class Glider : public TweenAnimBase
{
  public:
    engine::Vector3 offset;
    /// Start at the offset point and glide back.
    bool from = false;
    /// The offset is added to the start position (else it is the point itself).
    bool relative = true;
    float time = 0.35f;
    float delay = 0.f;
    std::optional<engine::Vector3> cachedPos;

    static void RegisterFields(engine::TypeBuilder<Glider>& t);

  protected:
    void Begin() override;
    void Revert() override;
};

} // namespace TamselExtra
