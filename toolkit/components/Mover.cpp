/*
 * Swings an object between its start and an offset point. Begin stores the start and resets the
 * clock, DoAnim advances the clock and places the object, and Revert puts it back.
 */
#include "toolkit/components/Mover.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/MathUtil.h"
#include "engine/object/Transform.h"

namespace TamselExtra
{

void Mover::RegisterFields(engine::TypeBuilder<Mover>& t)
{
    t.Field("targetOffset", &Mover::targetOffset);
    t.Field("timeMode", &Mover::timeMode);
    t.Field("speedSpace", &Mover::speedSpace);
    t.Field("speed", &Mover::speed);
    t.Field("time", &Mover::time);
}

engine::Vector3 Mover::TargetWorldPos() const
{
    const engine::Transform* tr = Trans();
    const engine::Vector3 local = tr->LocalPosition() + targetOffset;
    // Local positions are relative to the parent; without one they already are world positions.
    return tr->Parent() ? tr->Parent()->TransformPoint(local) : local;
}

void Mover::SetTargetWorldPos(engine::Vector3 world)
{
    const engine::Transform* tr = Trans();
    const engine::Vector3 local = tr->Parent() ? tr->Parent()->InverseTransformPoint(world) : world;
    targetOffset = local - tr->LocalPosition();
}

void Mover::Begin()
{
    cachedPos = Trans()->LocalPosition();
    _t = 0.f;
}

void Mover::Revert()
{
    Trans()->SetLocalPosition(cachedPos);
    _t = 0.f;
}

void Mover::DoAnim()
{
    _t += DeltaTime() * speedScale;
    float p = 0.f;
    // PingPong climbs to its length and falls back, so p runs from 0 to 1 and back. With time 2
    // and _t 3 it gives 1, so p is 0.5. A zero time leaves p at 0 instead of dividing by it.
    if (timeMode == TimeMode::TimeBased)
        p = time != 0.f ? engine::math::PingPong(_t, time) / time : 0.f;
    else if (timeMode == TimeMode::SpeedBased)
    {
        const engine::Vector3 v =
            speedSpace == SpeedSpace::Local ? targetOffset : Trans()->TransformVector(targetOffset);
        // _t * speed is the distance covered: a length of 1 at speed 4 takes 0.25 s one way.
        const float d = v.Magnitude();
        p = d != 0.f ? engine::math::PingPong(_t * speed, d) / d : 0.f;
    }
    // Computed from the stored start each time, so errors do not build up.
    Trans()->SetLocalPosition(cachedPos + targetOffset * easeCurve.Evaluate(p));
}

} // namespace TamselExtra
