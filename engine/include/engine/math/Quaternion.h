#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

/// Rotation as a unit quaternion (x, y, z vector part, w scalar part). Default-constructed is all zero,
/// not a rotation: start from Identity(). == is approximate (|dot| > 1 - 1e-6, so q and -q are equal).
struct Quaternion
{
    /// Vector part, x.
    float x = 0.0f;
    /// Vector part, y.
    float y = 0.0f;
    /// Vector part, z.
    float z = 0.0f;
    /// Scalar part.
    float w = 0.0f;

    /// All zero (not a rotation).
    constexpr Quaternion() = default;
    /// Quaternion from components (not normalized).
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// Component 0..3 (x, y, z, w); asserts on other indices.
    float& operator[](int index);
    /// Component 0..3 (x, y, z, w); asserts on other indices.
    float operator[](int index) const;

    /// The rotation that does nothing, (0, 0, 0, 1).
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Rotation by Euler angles in degrees: z first, then x, then y (qY * qX * qZ).
    static Quaternion Euler(Vector3 degrees);
    /// Rotation by Euler angles in degrees: z first, then x, then y (qY * qX * qZ).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) gives this rotation.
    Vector3 EulerAngles() const;
    /// Rotation of `degrees` about `axis` (normalized here); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Angle in degrees [0, 360] and unit axis of this rotation; axis (1, 0, 0) for no rotation.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    /// Rotation turning +z to `forward` with +y as close to `upwards` as possible; identity for a zero
    /// forward; when upwards is parallel to forward, the shortest turn from +z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    /// Shortest rotation turning direction `from` to direction `to`; identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// Spherical interpolation the short way round, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation the short way round for any t.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalized linear interpolation the short way round, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Turns `from` towards `to` by at most maxDegreesDelta degrees (negative turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// Angle in degrees [0, 180] between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    /// The opposite rotation (conjugate over the squared norm); zero stays zero.
    static Quaternion Inverse(Quaternion q);
    /// Four-component dot product.
    static constexpr float Dot(Quaternion a, Quaternion b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// q scaled to unit length; identity when its length is below 1e-5.
    static Quaternion Normalize(Quaternion q);
    /// This scaled to unit length; identity when its length is below 1e-5.
    Quaternion Normalized() const { return Normalize(*this); }
};

/// Rotation b followed by rotation a (Hamilton product).
constexpr Quaternion operator*(Quaternion a, Quaternion b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
/// v rotated by q (q assumed unit).
Vector3 operator*(Quaternion q, Vector3 v);
/// Approximate: |dot| > 1 - 1e-6, the same rotation within about 0.16 degrees.
bool operator==(Quaternion a, Quaternion b);
/// Negation of the approximate ==.
inline bool operator!=(Quaternion a, Quaternion b)
{
    return !(a == b);
}

} // namespace engine
