#pragma once

#include "engine/math/Vector3.h"
#include "toolkit/components/QuickAnimBase.h"
#include <optional>

namespace TamselExtra
{

/// Pulses the local scale out by `scale` and back, once per `time` seconds.
class Pulser : public QuickAnimBase
{
  public:
    /// Scale added at the peak.
    engine::Vector3 scale{0.15f, 0.15f, 0.15f};
    /// Seconds of one pulse out and back.
    float time = 0.8f;
    /// The scale at the start; empty until Begin and after Revert.
    std::optional<engine::Vector3> cachedScale;
    float t = 0.f;

    static void RegisterFields(engine::TypeBuilder<Pulser>& t);

  protected:
    void Begin() override;
    void Revert() override;
    void DoAnim() override;
};

} // namespace TamselExtra
