/*
 * Treats quaternions as four plain numbers to damp or integrate them, then normalises the result
 * so that it is a rotation again. SmoothDamp carries its speed between calls in the caller's
 * deriv, so one deriv must stay with one motion. The angular velocity helpers convert between
 * radians per second and the same kind of four-component rate.
 */
#include "core/imaging/QuaternionUtil.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Vector4.h"
#include "engine/time/Time.h"

namespace
{
engine::Vector4 ToVector(engine::Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}

engine::Quaternion ToQuaternion(engine::Vector4 v)
{
    return {v.x, v.y, v.z, v.w};
}
} // namespace

engine::Quaternion QuaternionUtil::SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                              engine::Quaternion& deriv, float time)
{
    return SmoothDamp(rot, target, deriv, time, engine::Time::DeltaTime());
}

engine::Quaternion QuaternionUtil::SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                              engine::Quaternion& deriv, float time, float dt)
{
    const float dot = engine::Quaternion::Dot(rot, target);
    // Close enough counts as arrived: rot itself is returned, not target, and deriv keeps its
    // value.
    if (dot > 0.999999f)
        return rot;
    // q and -q are the same rotation. Flipping the target makes the components take the shorter
    // way: a dot of -0.5 becomes 0.5.
    if (dot <= 0.f)
        target = {-target.x, -target.y, -target.z, -target.w};
    engine::Vector4 result;
    for (int i = 0; i < 4; ++i)
        result[i] = engine::math::SmoothDamp(rot[i], target[i], deriv[i], time, engine::math::Infinity, dt);
    // Damping each component alone leaves the unit length, so the rate is taken again below from
    // the normalised step actually made.
    result = result.Normalized();
    // A frame without time leaves the rate as the damping step set it instead of dividing by zero.
    if (dt > 0.f)
        for (int i = 0; i < 4; ++i)
            deriv[i] = (result[i] - rot[i]) / dt;
    return ToQuaternion(result);
}

engine::Quaternion QuaternionUtil::AngVelToDeriv(engine::Quaternion current, engine::Vector3 angVel)
{
    const engine::Quaternion spin{angVel.x, angVel.y, angVel.z, 0.f};
    // With the spin on the left, the angular velocity is in the parent's axes, not the rotated
    // object's own. DerivToAngVel relies on the same order to undo it.
    const engine::Quaternion r = spin * current;
    return {r.x * 0.5f, r.y * 0.5f, r.z * 0.5f, r.w * 0.5f};
}

engine::Vector3 QuaternionUtil::DerivToAngVel(engine::Quaternion current, engine::Quaternion deriv)
{
    const engine::Quaternion r = deriv * engine::Quaternion::Inverse(current);
    return {r.x * 2.f, r.y * 2.f, r.z * 2.f};
}

engine::Quaternion QuaternionUtil::IntegrateRotation(engine::Quaternion rotation,
                                                     engine::Vector3 angularVelocity, float deltaTime)
{
    const engine::Vector4 d = ToVector(AngVelToDeriv(rotation, angularVelocity));
    // A straight step lengthens the quaternion. From identity with (0,2,0) over 0.1 s the sum is
    // (0,0.1,0,1), normalised to about (0,0.0995,0,0.995).
    const engine::Vector4 next = (ToVector(rotation) + d * deltaTime).Normalized();
    return ToQuaternion(next);
}
