/*
 * Indexing, normalising, interpolation, stepping and projection for a four-component float vector.
 * Operations that divide by a length check it first, so zero or tiny vectors take a defined result
 * instead of a division by zero.
 */
#include "engine/math/Vector4.h"

#include <cassert>

namespace engine
{

float& Vector4::operator[](int index)
{
    assert(index >= 0 && index <= 3 && "Vector4 index out of range");
    switch (index)
    {
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        return x;
    }
}

float Vector4::operator[](int index) const
{
    // Reuses the mutable overload's switch; it only reads through the reference, so a const object
    // stays unmodified.
    return const_cast<Vector4&>(*this)[index];
}

Vector4 Vector4::Normalized() const
{
    const float length = Magnitude();
    return length > 0.00001f ? *this / length : Zero();
}

float Vector4::Distance(Vector4 a, Vector4 b)
{
    return (a - b).Magnitude();
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t)
{
    return LerpUnclamped(a, b, math::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta)
{
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    {
        return target;
    }
    // The division makes a unit direction: from 0 to 10 on x with a step of 3 gives x = 3. A
    // negative step moves away from the target.
    return current + toTarget / math::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal)
{
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < math::Epsilon)
    {
        return Zero();
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

} // namespace engine
