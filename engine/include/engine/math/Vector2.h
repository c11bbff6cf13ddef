#pragma once

#include "engine/math/MathUtil.h"

namespace engine
{

struct Vector3;

/// 2D float vector; == is approximate (squared difference below 1e-10).
struct Vector2
{
    /// Horizontal component.
    float x = 0.0f;
    /// Vertical component.
    float y = 0.0f;

    /// The zero vector.
    constexpr Vector2() = default;
    /// Vector from components.
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    /// Drops z.
    explicit Vector2(const Vector3& v);

    /// Component 0 (x) or 1 (y); asserts on other indices.
    float& operator[](int index);
    /// Component 0 (x) or 1 (y); asserts on other indices.
    float operator[](int index) const;

    /// Length.
    float Magnitude() const { return math::Sqrt(x * x + y * y); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; zero when the length is at most 1e-5.
    Vector2 Normalized() const;
    /// Makes this a unit vector (zero when the length is at most 1e-5).
    void Normalize() { *this = Normalized(); }

    /// Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    /// a + (b - a) * t for any t.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    /// Unsigned angle in degrees [0, 180]; 0 when the product of the lengths is below 1e-15.
    static float Angle(Vector2 from, Vector2 to);
    /// Angle in degrees, positive counter-clockwise from `from` to `to`, in [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to);
    /// Projection of v onto the line of onNormal; zero when onNormal is about zero.
    static Vector2 Project(Vector2 v, Vector2 onNormal);
    /// Reflection of inDirection off a surface with the given unit normal.
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    /// Component-wise minimum.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {math::Min(a.x, b.x), math::Min(a.y, b.y)}; }
    /// Component-wise maximum.
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {math::Max(a.x, b.x), math::Max(a.y, b.y)}; }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// v shortened to at most maxLength.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    /// Critically damped spring towards target (see math::SmoothDamp); velocity in units per second.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = math::Infinity, float deltaTime = 0.02f);
    /// v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

    /// (0, 0).
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    /// (1, 1).
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    /// (0, 1).
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    /// (0, -1).
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    /// (-1, 0).
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    /// (1, 0).
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    /// (+inf, +inf).
    static constexpr Vector2 PositiveInfinity() { return {math::Infinity, math::Infinity}; }
    /// (-inf, -inf).
    static constexpr Vector2 NegativeInfinity() { return {math::NegativeInfinity, math::NegativeInfinity}; }

    /// Adds component-wise.
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    /// Subtracts component-wise.
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    /// Scales both components.
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    /// Divides both components.
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
};

/// Component-wise sum.
constexpr Vector2 operator+(Vector2 a, Vector2 b)
{
    return {a.x + b.x, a.y + b.y};
}
/// Component-wise difference.
constexpr Vector2 operator-(Vector2 a, Vector2 b)
{
    return {a.x - b.x, a.y - b.y};
}
/// Negation.
constexpr Vector2 operator-(Vector2 a)
{
    return {-a.x, -a.y};
}
/// Scaling.
constexpr Vector2 operator*(Vector2 a, float s)
{
    return {a.x * s, a.y * s};
}
/// Scaling.
constexpr Vector2 operator*(float s, Vector2 a)
{
    return {a.x * s, a.y * s};
}
/// Division of both components.
constexpr Vector2 operator/(Vector2 a, float s)
{
    return {a.x / s, a.y / s};
}
/// Approximate: squared length of the difference below 9.99999944e-11.
constexpr bool operator==(Vector2 a, Vector2 b)
{
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
/// Negation of the approximate ==.
constexpr bool operator!=(Vector2 a, Vector2 b)
{
    return !(a == b);
}

} // namespace engine
