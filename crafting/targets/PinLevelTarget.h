#pragma once

#include "crafting/testarea/LevelTarget.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// A bowling pin. It reports every contact it has (with the ball, another pin, the floor), and counts
/// as affected while it still stands, so the bowling area's stars grow with the pins down.
class PinLevelTarget : public LevelTarget
{
  public:
    /// A pin faster than this (units per second) is still falling.
    static constexpr float StandingSpeed = 0.2f;
    /// A pin tilted this far from upright (degrees) has fallen.
    static constexpr float StandingAngle = 40.f;

    /// The pin still stands: slow and upright, as of the last physics step.
    bool IsAffected() const override { return m_isStanding; }
    /// The base handling, then a report of this contact whatever touched the pin.
    void OnInteracted(BallView* ball) override;

    static void RegisterFields(engine::TypeBuilder<PinLevelTarget>& t);

    engine::Ref<engine::Rigidbody> rb;

  protected:
    void OnCreate() override;
    /// The standing test runs with the simulation, so it reads the same on every frame rate.
    void OnPhysicsStep() override;

  private:
    bool Stands() const;

    bool m_isStanding = true;
};
