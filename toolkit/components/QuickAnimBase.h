#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/motion/Tween.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
class Transform;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// Base of the quick animations: each plays one canned animation on its object while it is enabled,
/// starting from the object's present state and putting the value back when disabled. Per-step kinds
/// drive their value in DoAnim each frame (or physics step); tween kinds start one tween tagged with the
/// component.
class QuickAnimBase : public engine::Component
{
  public:
    /// The transform to animate; the own transform when unset.
    engine::Ref<engine::Transform> target;
    /// Run on unscaled time.
    bool realtime = false;
    /// Advance in the physics step instead of the frame.
    bool fixedUpdate = false;
    /// Speed multiplier of the animation.
    float speedScale = 1.f;
    /// Maps normalised progress to the blend factor (linear by default).
    engine::AnimationCurve easeCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    /// The speed scale last applied to the tweens.
    float cachedCurrentSpeedScale = 1.f;

    /// The animated transform.
    engine::Transform* Trans() const;
    /// The step length of the per-step kinds (seconds).
    float DeltaTime() const;
    /// The clock the animation reads (seconds).
    float NowTime() const;
    /// The id every tween of this component carries.
    engine::TweenId TweenID() const { return engine::TweenId(this); }

    /// Sets the speed and applies it to the running tweens.
    virtual void SetSpeed(float f);
    /// Gives every tween of this id the speed scale.
    void UpdateTweensTimeScale();
    /// Enables the component (its start runs once); nothing when already enabled.
    void TurnOn();
    /// Disables the component (reverting first when asked; disabling reverts anyway).
    void TurnOff(bool revert);

    static void RegisterFields(engine::TypeBuilder<QuickAnimBase>& t);

  protected:
    virtual void Begin() = 0;
    virtual void Revert() = 0;
    virtual void DoAnim() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
};

} // namespace TamselExtra
