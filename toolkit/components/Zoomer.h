#pragma once

#include "engine/math/Vector3.h"
#include "toolkit/components/TweenAnimBase.h"

#include <optional>

namespace TamselExtra
{

/// Grows the local scale from `from` times one to the scale it had when enabled.
class Zoomer : public TweenAnimBase
{
  public:
    float time = 0.35f;
    float delay = 0.f;
    /// Start scale factor.
    float from = 0.f;
    std::optional<engine::Vector3> cachedScale;

    static void RegisterFields(engine::TypeBuilder<Zoomer>& t);

  protected:
    void Begin() override;
    void Revert() override;
};

} // namespace TamselExtra
