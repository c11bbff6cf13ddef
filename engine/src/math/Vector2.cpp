/*
 * Implements 2D vector arithmetic: interpolation, stepping, angles, projection and smoothed
 * following. The functions return new values, and SmoothDamp alone carries state between calls,
 * through the velocity its caller keeps. Lengths near zero are caught before most divisions.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Vector3.h"

#include <cassert>

namespace engine
{

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float& Vector2::operator[](int index)
{
    assert((index == 0 || index == 1) && "Vector2 index out of range");
    return index == 1 ? y : x;
}

float Vector2::operator[](int index) const
{
    assert((index == 0 || index == 1) && "Vector2 index out of range");
    return index == 1 ? y : x;
}

Vector2 Vector2::Normalized() const
{
    const float length = Magnitude();
    // Vectors this short have no reliable direction, so the result is zero and callers can test
    // for it.
    return length > 0.00001f ? *this / length : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    return LerpUnclamped(a, b, math::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The zero test also protects the division below when maxDistanceDelta is negative, which
    // moves current away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    {
        return target;
    }
    return current + toTarget / math::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to)
{
    const float denominator = math::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
    {
        return 0.0f;
    }
    // Rounding can take the ratio just outside -1 to 1, where the arc cosine is undefined.
    const float cosine = math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return math::Acos(cosine) * math::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to)
{
    // Positive when to lies counterclockwise from from with y up: (1, 0) to (0, 1) gives 1 and so
    // +90 degrees.
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * math::Sign(cross);
}

Vector2 Vector2::Project(Vector2 v, Vector2 onNormal)
{
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < math::Epsilon)
    {
        return Zero();
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal)
{
    // Needs a unit normal, since its length enters twice: (1, -1) on (0, 1) gives (1, 1).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength)
{
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength > maxLength * maxLength)
    {
        return v / math::Sqrt(sqrLength) * maxLength;
    }
    return v;
}

// Follows the target like a critically damped spring. Pass the same currentVelocity variable on
// each step.
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime)
{
    smoothTime = math::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of exp(-x) that stays between 0 and 1 for any non-negative time step,
    // so long frames do not blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 originalTarget = target;
    // Limiting the distance limits the speed; target is then moved to match, and originalTarget
    // keeps the real goal for the overshoot test.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Stop on the target rather than stepping past it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f)
    {
        output = originalTarget;
        currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : Zero();
    }
    return output;
}

} // namespace engine
