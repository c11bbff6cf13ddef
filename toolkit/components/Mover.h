#pragma once

#include "engine/math/Vector3.h"
#include "toolkit/components/QuickAnimBase.h"
#include <optional>

namespace TamselExtra
{

/// Moves the object from its start to start + targetOffset and back, endlessly.
class Mover : public QuickAnimBase
{
  public:
    enum class TimeMode
    {
        SpeedBased = 0,
        TimeBased = 1
    };
    enum class SpeedSpace
    {
        Local = 0,
        World = 1
    };
    engine::Vector3 targetOffset{0.f, 1.f, 0.f};
    TimeMode timeMode = TimeMode::SpeedBased;
    SpeedSpace speedSpace = SpeedSpace::World;
    /// Units per second (SpeedBased).
    float speed = 4.f;
    /// Seconds one way (TimeBased).
    float time = 1.f;
    engine::Vector3 cachedPos;
    float _t = 0.f;

    /// The far end in world space; setting it moves targetOffset.
    engine::Vector3 TargetWorldPos() const;
    void SetTargetWorldPos(engine::Vector3 world);

    static void RegisterFields(engine::TypeBuilder<Mover>& t);

  protected:
    void Begin() override;
    void Revert() override;
    void DoAnim() override;
};

} // namespace TamselExtra
