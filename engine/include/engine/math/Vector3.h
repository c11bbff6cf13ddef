#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector2.h"

namespace engine
{

struct Vector4;

/// 3D float vector in a left-handed world (+x right, +y up, +z forward); == is approximate.
struct Vector3
{
    /// Right component.
    float x = 0.0f;
    /// Up component.
    float y = 0.0f;
    /// Forward component.
    float z = 0.0f;

    /// The zero vector.
    constexpr Vector3() = default;
    /// Vector from components.
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// Vector from x and y with z = 0.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    /// (v.x, v.y, 0).
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    /// Drops w.
    explicit Vector3(const Vector4& v);

    /// Component 0 (x), 1 (y) or 2 (z); asserts on other indices.
    float& operator[](int index);
    /// Component 0 (x), 1 (y) or 2 (z); asserts on other indices.
    float operator[](int index) const;

    /// Length.
    float Magnitude() const { return math::Sqrt(x * x + y * y + z * z); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; zero when the length is at most 1e-5.
    Vector3 Normalized() const;
    /// Makes this a unit vector (zero when the length is at most 1e-5).
    void Normalize() { *this = Normalized(); }

    /// Dot product.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product; Cross(Up, Forward) = Right in this left-handed world.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    /// a + (b - a) * t for any t.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    /// Spherical interpolation, t clamped to [0, 1]: the direction turns at a constant angular rate from
    /// a's toward b's while the length changes linearly (opposite directions turn about a perpendicular).
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    /// Unsigned angle in degrees [0, 180]; 0 when the product of the lengths is below 1e-15.
    static float Angle(Vector3 from, Vector3 to);
    /// Angle in degrees, signed by which side of the plane through `axis` the turn goes.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// Projection of v onto the line of onNormal; zero when onNormal is about zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    /// v minus its projection onto planeNormal.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    /// Reflection of inDirection off a surface with the given unit normal.
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    /// Component-wise minimum.
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y), math::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y), math::Max(a.z, b.z)};
    }
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// v shortened to at most maxLength.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    /// Critically damped spring towards target (see math::SmoothDamp); velocity in units per second.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = math::Infinity, float deltaTime = 0.02f);

    /// (0, 0, 0).
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1).
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    /// (0, 1, 0).
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    /// (0, -1, 0).
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    /// (-1, 0, 0).
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    /// (1, 0, 0).
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    /// (0, 0, 1).
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    /// (0, 0, -1).
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    /// (+inf, +inf, +inf).
    static constexpr Vector3 PositiveInfinity() { return {math::Infinity, math::Infinity, math::Infinity}; }
    /// (-inf, -inf, -inf).
    static constexpr Vector3 NegativeInfinity()
    {
        return {math::NegativeInfinity, math::NegativeInfinity, math::NegativeInfinity};
    }

    /// Adds component-wise.
    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    /// Subtracts component-wise.
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    /// Scales all components.
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    /// Divides all components.
    constexpr Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

/// Component-wise sum.
constexpr Vector3 operator+(Vector3 a, Vector3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
/// Component-wise difference.
constexpr Vector3 operator-(Vector3 a, Vector3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
/// Negation.
constexpr Vector3 operator-(Vector3 a)
{
    return {-a.x, -a.y, -a.z};
}
/// Scaling.
constexpr Vector3 operator*(Vector3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
/// Scaling.
constexpr Vector3 operator*(float s, Vector3 a)
{
    return {a.x * s, a.y * s, a.z * s};
}
/// Division of all components.
constexpr Vector3 operator/(Vector3 a, float s)
{
    return {a.x / s, a.y / s, a.z / s};
}
/// Approximate: squared length of the difference below 9.99999944e-11.
constexpr bool operator==(Vector3 a, Vector3 b)
{
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
/// Negation of the approximate ==.
constexpr bool operator!=(Vector3 a, Vector3 b)
{
    return !(a == b);
}

} // namespace engine
