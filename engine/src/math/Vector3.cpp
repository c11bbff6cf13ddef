/*
 * Implements 3D vector arithmetic: interpolation along lines and arcs, stepping, angles,
 * projection and smoothed following. Most functions work on values alone; SmoothDamp also updates
 * a velocity that its caller keeps between calls. Directions too short to normalize fall back to
 * zero or to a simpler formula.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Vector4.h"

#include <cassert>

namespace engine
{

Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

float& Vector3::operator[](int index)
{
    assert(index >= 0 && index <= 2 && "Vector3 index out of range");
    return index == 2 ? z : (index == 1 ? y : x);
}

float Vector3::operator[](int index) const
{
    assert(index >= 0 && index <= 2 && "Vector3 index out of range");
    return index == 2 ? z : (index == 1 ? y : x);
}

Vector3 Vector3::Normalized() const
{
    const float length = Magnitude();
    // A zero result is the signal for a missing direction; the quaternion functions test for it
    // after normalizing.
    return length > 0.00001f ? *this / length : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    return LerpUnclamped(a, b, math::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Turns the direction along the arc and blends the length separately. From (2, 0, 0) to (0, 4, 0)
// at t = 0.5 the length is 3 and the direction lies at 45 degrees, about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t)
{
    t = math::Clamp(t, 0.0f, 1.0f);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    // A zero vector has no direction to turn, and the divisions below need a usable length.
    if (lengthA < 1e-6f || lengthB < 1e-6f)
    {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float length = lengthA + (lengthB - lengthA) * t;
    const float cosine = math::Clamp(Dot(from, to), -1.0f, 1.0f);
    // The sine of the angle is close to zero here and would spoil the weights, while a normalized
    // straight blend is almost identical.
    if (cosine > 0.9999f)
    {
        return LerpUnclamped(from, to, t).Normalized() * length;
    }
    if (cosine < -0.9999f)
    {
        // No plane is given by the two directions: turn about any axis perpendicular to them.
        Vector3 axis = Cross(from, Right());
        // from lies along the x axis, so its cross product with Right vanishes; Up is then certain
        // to be perpendicular enough.
        if (axis.SqrMagnitude() < 1e-6f)
        {
            axis = Cross(from, Up());
        }
        axis = axis.Normalized();
        // side is a unit vector at right angles to from, so the two span the half circle: t = 0.5
        // gives side itself and t = 1 gives -from.
        const Vector3 side = Cross(axis, from);
        const float angle = math::PI * t;
        return (from * math::Cos(angle) + side * math::Sin(angle)) * length;
    }
    const float theta = math::Acos(cosine);
    const float sine = math::Sin(theta);
    const Vector3 direction =
        from * (math::Sin((1.0f - t) * theta) / sine) + to * (math::Sin(t * theta) / sine);
    return direction * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // Returning target exactly avoids overshoot and lets callers compare for arrival. A negative
    // step skips the distance test and moves away.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    {
        return target;
    }
    return current + toTarget / math::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    const float denominator = math::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
    {
        return 0.0f;
    }
    const float cosine = math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return math::Acos(cosine) * math::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    // The axis only decides the sign. From (1, 0, 0) to (0, 1, 0) the cross product is (0, 0, 1),
    // so the angle is +90 about positive z and -90 about negative z.
    return Angle(from, to) * math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal)
{
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < math::Epsilon)
    {
        return Zero();
    }
    // Dividing by the squared length means onNormal need not be a unit vector.
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal)
{
    // With a near-zero normal Project returns zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal)
{
    // Unlike Project, this needs a unit normal.
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength > maxLength * maxLength)
    {
        return v / math::Sqrt(sqrLength) * maxLength;
    }
    return v;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime)
{
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = math::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    // The velocity term of the spring solution. With deltaTime at zero it vanishes and decay is 1,
    // so position and velocity stay as they were.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Stop on the target rather than stepping past it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f)
    {
        output = originalTarget;
        currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : Zero();
    }
    return output;
}

} // namespace engine
