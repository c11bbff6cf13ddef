/*
 * Builds, blends and decomposes rotations held as x, y, z, w quaternions. The half-angle builders
 * Euler and AngleAxis and the frame-based LookRotation feed the blending functions, while
 * EulerAngles and ToAngleAxis go back to angles. Since q and -q are the same rotation, the blends,
 * Angle and the equality test handle the sign explicitly. Degenerate input, such as a zero axis or
 * direction, mostly falls back to Identity.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine
{

namespace
{

// Rotation matrix rows of a unit quaternion, in doubles so angle extraction stays precise near
// the poles.
struct Basis
{
    double r[3][3];
};

// Holds only for unit length, so EulerAngles normalizes before calling.
Basis ToBasis(Quaternion q)
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    Basis b{};
    b.r[0][0] = 1.0 - 2.0 * (y * y + z * z);
    b.r[0][1] = 2.0 * (x * y - w * z);
    b.r[0][2] = 2.0 * (x * z + w * y);
    b.r[1][0] = 2.0 * (x * y + w * z);
    b.r[1][1] = 1.0 - 2.0 * (x * x + z * z);
    b.r[1][2] = 2.0 * (y * z - w * x);
    b.r[2][0] = 2.0 * (x * z - w * y);
    b.r[2][1] = 2.0 * (y * z + w * x);
    b.r[2][2] = 1.0 - 2.0 * (x * x + y * y);
    return b;
}

// Quaternion of the orthonormal basis whose columns are right, up and forward.
Quaternion FromBasisColumns(Vector3 right, Vector3 up, Vector3 forward)
{
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Branch on the largest diagonal term to keep the square root well away from zero.
    if (trace > 0.0f)
    {
        // For a unit quaternion the trace is 4w * w - 1, so s equals 4w; the identity has trace 3,
        // s = 4 and w = 1. The other branches do the same with x, y or z as the large component.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Brings an angle into 0 up to but not including 360. fmod keeps the sign of its input, so -90
// stays -90 and needs the added turn to become 270.
float WrapDegrees(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
    {
        wrapped += 360.0;
    }
    float result = static_cast<float>(wrapped);
    // A tiny negative angle wraps to just below 360, which can round up to 360 itself.
    if (result >= 360.0f)
    {
        result = 0.0f;
    }
    return result;
}

} // namespace

float& Quaternion::operator[](int index)
{
    assert(index >= 0 && index <= 3 && "Quaternion index out of range");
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

float Quaternion::operator[](int index) const
{
    // The cast only reuses the other overload's switch; nothing is written through it.
    return const_cast<Quaternion&>(*this)[index];
}

Quaternion Quaternion::Euler(Vector3 degrees)
{
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    const float hx = xDegrees * math::Deg2Rad * 0.5f;
    const float hy = yDegrees * math::Deg2Rad * 0.5f;
    const float hz = zDegrees * math::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first: z, then x, then y. EulerAngles is derived from this order,
    // so the two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    // R = Ry * Rx * Rz gives R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
    // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z).
    const Basis b = ToBasis(Normalized());
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const double sinX = std::clamp(-b.r[1][2], -1.0, 1.0);
    double ax, ay, az;
    // The limit lies about 0.06 degrees from the pole; closer than that, both atan2 calls would
    // work on values near zero.
    if (std::abs(sinX) < 0.9999995)
    {
        ax = std::asin(sinX);
        ay = std::atan2(b.r[0][2], b.r[2][2]);
        az = std::atan2(b.r[1][0], b.r[1][1]);
    }
    else
    {
        // Looking straight up or down: only y - z (or y + z) is defined; put it all into y.
        ax = sinX > 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
        az = 0.0;
        // At x = 90 these two elements are sin(y - z) and cos(y - z), so y = 50 with z = 20 comes
        // back as y = 30 with z = 0. At x = -90 the sum takes the place of the difference.
        ay = sinX > 0.0 ? std::atan2(b.r[0][1], b.r[0][0]) : std::atan2(-b.r[0][1], b.r[0][0]);
    }
    const double toDegrees = 180.0 / std::numbers::pi;
    return {WrapDegrees(ax * toDegrees), WrapDegrees(ay * toDegrees), WrapDegrees(az * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const float half = degrees * math::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

// The angle runs from 0 to 360, since a negative w is kept and gives more than 180.
void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    Quaternion q = Normalized();
    const float w = math::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * math::Rad2Deg;
    const float s = std::sqrt(1.0f - w * w);
    // Without rotation the vector part is zero and has no direction, so a fixed axis avoids
    // dividing by zero.
    if (s < 0.000001f)
    {
        axis = Vector3::Right();
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const Vector3 right = Vector3::Cross(upwards, f).Normalized();
    // upwards is parallel to forward, or zero, and gives no right axis; the shortest turn from the
    // forward axis is used instead.
    if (right.SqrMagnitude() == 0.0f)
    {
        return FromToRotation(Vector3::Forward(), f);
    }
    // upwards is only a hint; the true up is rebuilt at right angles to f. Both inputs are
    // perpendicular unit vectors, so no normalizing is needed.
    const Vector3 up = Vector3::Cross(f, right);
    return FromBasisColumns(right, up, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    // Here the cross product and 1 + d both approach zero, so the general formula below would lose
    // the axis.
    if (d < -0.999999f)
    {
        // Opposite directions: any axis at right angles does; prefer one in the horizontal plane.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 0.000001f)
        {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
    // quaternion up to a common factor. At 90 degrees both are 1 and normalize to 0.7071.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, math::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    a = Normalize(a);
    b = Normalize(b);
    float cosine = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (cosine < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa, wb;
    if (cosine > 0.9995f)
    {
        // Nearly the same rotation: the sine below would vanish, and a straight line is as good.
        wa = 1.0f - t;
        wb = t;
    }
    else
    {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        // The weights keep the turning speed constant. With an angle of 60 degrees and t = 0.5,
        // both are sin(30) / sin(60) = 0.577.
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

// Blends in a straight line and normalizes, so the turning speed varies slightly. The inputs are
// not normalized first; unequal lengths would skew the weights.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = math::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
    {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot, and a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, math::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    const float d = math::Min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    // Differences below about 0.16 degrees count as zero, which also makes RotateTowards finish by
    // returning its target.
    if (d > 1.0f - 0.000001f)
    {
        return 0.0f;
    }
    return std::acos(d) * 2.0f * math::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float sqrNorm = Dot(q, q);
    if (sqrNorm == 0.0f)
    {
        return q;
    }
    // Dividing by the squared length makes this the true inverse for quaternions that are not of
    // unit length too.
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < 0.00001f)
    {
        return Identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Equals q * v * inverse(q) for a unit q, using two cross products in place of full quaternion
// products.
Vector3 operator*(Quaternion q, Vector3 v)
{
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b)
{
    // Meaningful for unit quaternions only: q and -q compare equal, while a zero quaternion does
    // not even equal itself.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 0.000001f;
}

} // namespace engine
