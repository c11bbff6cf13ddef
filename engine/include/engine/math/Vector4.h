#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector3.h"

namespace engine
{

/// 4D float vector (homogeneous points, colours as vectors); == is approximate.
struct Vector4
{
    /// Component 0.
    float x = 0.0f;
    /// Component 1.
    float y = 0.0f;
    /// Component 2.
    float z = 0.0f;
    /// Component 3.
    float w = 0.0f;

    /// The zero vector.
    constexpr Vector4() = default;
    /// Vector from components.
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// (v.x, v.y, v.z, 0).
    constexpr explicit Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    /// (v.x, v.y, v.z, w).
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    /// Component 0..3 (x, y, z, w); asserts on other indices.
    float& operator[](int index);
    /// Component 0..3 (x, y, z, w); asserts on other indices.
    float operator[](int index) const;

    /// Length.
    float Magnitude() const { return math::Sqrt(SqrMagnitude()); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Unit vector in the same direction; zero when the length is at most 1e-5.
    Vector4 Normalized() const;
    /// Makes this a unit vector (zero when the length is at most 1e-5).
    void Normalize() { *this = Normalized(); }

    /// Dot product.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Distance between two points.
    static float Distance(Vector4 a, Vector4 b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    /// a + (b - a) * t for any t.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    /// Projection of v onto the line of onNormal; zero when onNormal is about zero.
    static Vector4 Project(Vector4 v, Vector4 onNormal);
    /// Component-wise minimum.
    static constexpr Vector4 Min(Vector4 a, Vector4 b)
    {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y), math::Min(a.z, b.z), math::Min(a.w, b.w)};
    }
    /// Component-wise maximum.
    static constexpr Vector4 Max(Vector4 a, Vector4 b)
    {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y), math::Max(a.z, b.z), math::Max(a.w, b.w)};
    }
    /// Component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

    /// (0, 0, 0, 0).
    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1, 1).
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// All components +inf.
    static constexpr Vector4 PositiveInfinity()
    {
        return {math::Infinity, math::Infinity, math::Infinity, math::Infinity};
    }
    /// All components -inf.
    static constexpr Vector4 NegativeInfinity()
    {
        return {math::NegativeInfinity, math::NegativeInfinity, math::NegativeInfinity,
                math::NegativeInfinity};
    }

    /// Adds component-wise.
    constexpr Vector4& operator+=(Vector4 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    /// Subtracts component-wise.
    constexpr Vector4& operator-=(Vector4 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    /// Scales all components.
    constexpr Vector4& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    /// Divides all components.
    constexpr Vector4& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
};

/// Component-wise sum.
constexpr Vector4 operator+(Vector4 a, Vector4 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
/// Component-wise difference.
constexpr Vector4 operator-(Vector4 a, Vector4 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
/// Negation.
constexpr Vector4 operator-(Vector4 a)
{
    return {-a.x, -a.y, -a.z, -a.w};
}
/// Scaling.
constexpr Vector4 operator*(Vector4 a, float s)
{
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
/// Scaling.
constexpr Vector4 operator*(float s, Vector4 a)
{
    return a * s;
}
/// Division of all components.
constexpr Vector4 operator/(Vector4 a, float s)
{
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
/// Approximate: squared length of the difference below 9.99999944e-11.
constexpr bool operator==(Vector4 a, Vector4 b)
{
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
/// Negation of the approximate ==.
constexpr bool operator!=(Vector4 a, Vector4 b)
{
    return !(a == b);
}

} // namespace engine
