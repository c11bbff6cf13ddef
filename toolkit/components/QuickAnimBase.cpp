/*
 * Ties an animation to the component's enabled state: enabling calls the subclass's Begin and then
 * passes the speed to its tweens, disabling calls Revert. In between, DoAnim is called from the
 * frame update or the physics step, as fixedUpdate selects. SetSpeed reaches running tweens
 * through their shared TweenID.
 */
#include "toolkit/components/QuickAnimBase.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace TamselExtra
{

void QuickAnimBase::RegisterFields(engine::TypeBuilder<QuickAnimBase>& t)
{
    t.Field("target", &QuickAnimBase::target);
    t.Field("realtime", &QuickAnimBase::realtime);
    t.Field("fixedUpdate", &QuickAnimBase::fixedUpdate);
    t.Field("speedScale", &QuickAnimBase::speedScale);
    t.Field("easeCurve", &QuickAnimBase::easeCurve);
    t.Method("SetSpeed", &QuickAnimBase::SetSpeed);
    t.Method("TurnOn", &QuickAnimBase::TurnOn);
    t.Method("TurnOff", &QuickAnimBase::TurnOff);
}

engine::Transform* QuickAnimBase::Trans() const
{
    return target.Get() ? target.Get() : GetTransform();
}

float QuickAnimBase::DeltaTime() const
{
    if (fixedUpdate)
        return realtime ? engine::Time::FixedUnscaledDeltaTime() : engine::Time::FixedDeltaTime();
    return realtime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

float QuickAnimBase::NowTime() const
{
    if (fixedUpdate)
        return engine::Time::FixedUnscaledTime();
    return realtime ? engine::Time::UnscaledTime() : engine::Time::TimeSinceStart();
}

void QuickAnimBase::SetSpeed(float f)
{
    speedScale = f;
    UpdateTweensTimeScale();
}

void QuickAnimBase::UpdateTweensTimeScale()
{
    // Finds only tweens that exist by now, which is why the callers run Begin first; a tween
    // created later needs another call.
    for (const engine::TweenPtr& tween : engine::Tweens::Find(TweenID()))
        tween->SetTimeScale(speedScale);
    cachedCurrentSpeedScale = speedScale;
}

void QuickAnimBase::TurnOn()
{
    if (Enabled())
        return;
    // Enabling on an active object runs the start through the enable hook; running it a second time
    // would take the half-started state as the one to animate from.
    SetEnabled(true);
    if (!IsActiveAndEnabled())
    {
        // The component is enabled but its object is inactive, so the enable hook has not made the
        // start.
        Begin();
        UpdateTweensTimeScale();
    }
}

void QuickAnimBase::TurnOff(bool revert)
{
    if (!Enabled())
        return;
    // On an active object the disable hook calls Revert again, so an override must bear two calls
    // in a row. Pulser does so by clearing cachedScale.
    if (revert)
        Revert();
    SetEnabled(false);
}

void QuickAnimBase::OnEnable()
{
    Begin();
    UpdateTweensTimeScale();
}

void QuickAnimBase::OnDisable()
{
    Revert();
}

void QuickAnimBase::OnUpdate()
{
    if (!fixedUpdate)
        DoAnim();
}

void QuickAnimBase::OnPhysicsStep()
{
    if (fixedUpdate)
        DoAnim();
}

} // namespace TamselExtra
